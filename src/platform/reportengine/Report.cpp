/*
 * Holds a report template together with what a run needs: parameter values, table locations by
 * query and alias, and the sub-reports it names. Each sub-report is built as its own Report that
 * points back to this one. The constructor loads the template, refuses a chain of more than three
 * main reports, and checks that {main:...} defaults name parameters of the main report. It then
 * builds the sub-reports recursively.
 */
#include "Report.h"

#include "ReportError.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString tableKey(const QString& query, const QString& alias)
{
    // Keys are lower case, so queries and aliases match in any case; "Orders" and "O" give
    // "orders/o".
    return (query + QLatin1Char('/') + alias).toLower();
}

} // namespace

Report::Report(const QString& path, const Report* main)
    : template_(ReportTemplate::load(path))
    , main_(main)
{
    // A sub-report that names its parent again would open forever.
    int nesting = 0;
    // Counts the main reports above this one; a sub-report with four of them throws.
    for (const Report* level = main; level; level = level->main_)
        ++nesting;
    if (nesting > 3)
        throw ReportError(QStringLiteral("The sub-reports of %1 are nested too deeply.")
                              .arg(QFileInfo(template_.path).fileName()));
    checkMainReferences();
    // One slot per parameter, empty until a value is set.
    values_.resize(template_.parameters.size());
    for (const ReportQuery& query : template_.queries)
        for (const ReportQuery::Table& table : query.tables)
            locations_[tableKey(query.name, table.alias)] = table.location;
    for (const ReportSubreportRef& ref : template_.subreports)
        subreports_[ref.name.toLower()] =
            std::make_unique<Report>(template_.besides(ref.file), this);
}

// {main:Name} defaults name a parameter of the report the sub-report is shown in.
void Report::checkMainReferences() const
{
    for (const ReportParameter& parameter : template_.parameters) {
        if (!parameter.fallback || !parameter.fallback->startsWith(QLatin1String("{main:")))
            continue;
        // Drops the six-character "{main:" prefix and the last character, so "{main:From}" gives
        // "From".
        const QString name = parameter.fallback->mid(6).chopped(1);
        if (!main_ || main_->layout().parameterIndex(name) < 0)
            throw ReportError(
                QStringLiteral("The report template %1: the default of %2 takes "
                               "the parameter %3 of a main report that has none.")
                    .arg(QDir::toNativeSeparators(template_.path), parameter.name, name));
    }
}

void Report::setCompanyTexts(const QString& company, const QString& address1)
{
    company_ = company;
    address1_ = address1;
}

void Report::setParameterValues(const QStringList& values)
{
    // Copies only as many values as both lists hold; extra values are ignored, and the slots
    // beyond them keep what they had.
    for (int i = 0; i < values.size() && i < values_.size(); ++i)
        values_[i] = values[i];
}

void Report::setParameterValue(int index, const QString& value)
{
    values_[index] = value;
}

QList<int> Report::missingParameters() const
{
    QList<int> missing;
    // A parameter counts as missing only when it has neither a value nor a default.
    for (int i = 0; i < values_.size(); ++i)
        if (!values_[i] && !template_.parameters[i].fallback)
            missing.append(i);
    return missing;
}

void Report::moveTables(const QString& database)
{
    // Checked first, so that a failure leaves every table where it was.
    for (const auto& [key, location] : locations_)
        if (!location.contains(QLatin1Char('.')))
            throw ReportError(
                QStringLiteral("The table location \"%1\" of the report %2 names no database, so "
                               "it cannot be moved to the database %3.")
                    .arg(location, QFileInfo(template_.path).fileName(), database));
    // Replaces everything before the first dot: "Old.Orders" moved to "New" becomes "New.Orders".
    for (auto& [key, location] : locations_)
        location = database + location.mid(location.indexOf(QLatin1Char('.')));
}

QString Report::location(const QString& query, const QString& alias) const
{
    const auto found = locations_.find(tableKey(query, alias));
    // An unknown query and alias give an empty location.
    return found == locations_.end() ? QString() : found->second;
}

Report& Report::subreport(const QString& name)
{
    const auto found = subreports_.find(name.toLower());
    if (found == subreports_.end())
        throw ReportError(QStringLiteral("The report %1 has no sub-report named %2.")
                              .arg(QFileInfo(template_.path).fileName(), name));
    return *found->second;
}

const Report* Report::findSubreport(const QString& name) const
{
    const auto found = subreports_.find(name.toLower());
    // Unlike subreport, a name that is not found gives null instead of throwing.
    return found == subreports_.end() ? nullptr : found->second.get();
}

QList<Report*> Report::subreports() const
{
    QList<Report*> list;
    for (const auto& [name, report] : subreports_)
        list.append(report.get());
    return list;
}
