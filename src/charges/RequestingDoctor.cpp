/*
 * Fills a doctor's code and name boxes from a choice in the session's code search, which starts
 * from whatever text the clerk typed in the code box.
 */
#include "RequestingDoctor.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clscodesearch.h"

#include <QLineEdit>

bool RequestingDoctor::pick(AppContext& context, QLineEdit& code, QLineEdit& name)
{
    clscodesearch& search = *context.session().codeSearch;
    QString typed = code.text();
    // When nothing is chosen, both boxes stay as they were.
    if (!search.SearchListing(typed, clscodesearch::DoctorListing))
        return false;
    const codesearch::DoctorRecord& doctor = search.DoctorRecord();
    name.setText(doctor.LastName() + QLatin1Char(',') + doctor.FirstName() + QLatin1Char(' ') +
                 doctor.MiddleName());
    code.setText(doctor.ResultCode());
    return true;
}
