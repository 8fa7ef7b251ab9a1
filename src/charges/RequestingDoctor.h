#pragma once

class AppContext;
class QLineEdit;

namespace RequestingDoctor {

// The doctor listing searched with the code box's text; on a choice the code box shows the
// doctor's code and the name box "Last,First Middle". False when no doctor was chosen.
bool pick(AppContext& context, QLineEdit& code, QLineEdit& name);

} // namespace RequestingDoctor
