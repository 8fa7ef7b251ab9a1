/*
 * Keeps, in public lists and a counter, each request a window makes to open or show something, and
 * answers every entry opener with true, so a test can run a window's command and then read what it
 * asked for. findChildWindow finds only the widget a test places in open, and only under a
 * matching object name.
 */
#pragma once

#include "Navigator.h"

#include <QList>
#include <QWidget>

// Records what the windows ask to open, instead of opening it.
class RecordingNavigator : public Navigator {
public:
    QWidget* findChildWindow(const QString& objectName) const override
    {
        return open && open->objectName() == objectName ? open : nullptr;
    }
    void showChildWindow(QWidget* window) override { shown.append(window); }
    bool openRequestEntry(const RequestEntryValues& values) override
    {
        requests.append(values);
        return true;
    }
    bool openOutRequestEntry(const OutRequestEntryValues& values) override
    {
        outRequests.append(values);
        return true;
    }
    void openWalkInRegistration() override { ++walkInRegistrations; }
    bool openRequestCancellation(const CancelValues& values) override
    {
        cancellations.append(values);
        return true;
    }

    QWidget* open = nullptr;
    QList<QWidget*> shown;
    QList<RequestEntryValues> requests;
    QList<OutRequestEntryValues> outRequests;
    QList<CancelValues> cancellations;
    int walkInRegistrations = 0;
};
