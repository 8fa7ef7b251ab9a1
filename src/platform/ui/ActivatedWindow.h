#pragma once

// A child window that repeats its work whenever the user comes back to it from another window
// of the main window's child area (a list that searches again, for one).
class ActivatedWindow {
public:
    virtual void Form_Activate() = 0;

protected:
    ~ActivatedWindow() = default;
};
