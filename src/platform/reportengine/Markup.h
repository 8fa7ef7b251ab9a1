#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The placeholder language of a template's header, body and footer: HTML with {...} forms.
namespace markup {

struct Node;
using Nodes = QList<std::shared_ptr<const Node>>;

enum class Kind {
    Text,      // literal HTML
    Value,     // {Field}, {Query.Field}, {param:Name}, {sum:Field}, {count:Query} ...
    Each,      // {each Query} ... {/each}: once per row; {each Query by Field}: the rows whose
               // Field equals the enclosing row's
    If,        // {if Value}, {if Value = text}, {if Value <> text} ... {else} ... {/if}
    None,      // {none Query} ... {/none}: only when the query has no rows
    Group,     // {group Field} ... {/group}: where Field (or an outer group) changes
    GroupEnd,  // {groupend Field} ... {/groupend}: where that group ends
    Subreport, // {subreport Name}
    Picture,   // {picture Name}: the address of a picture file beside the template
};

enum class ValueKind { Field, Parameter, Sum, Count, Running };

struct Node {
    Kind kind = Kind::Text;
    QString text; // Text: the HTML
    ValueKind valueKind = ValueKind::Field;
    QString query;  // Each/None: the query; Value: "Query." prefix if given
    QString name;   // Value: field or parameter; Group/GroupEnd: field; Each: the "by" field;
                    // Subreport, Picture: name
    QString format; // Value: "money", "number", "int", "date", "time", "datetime", "upper", ""
    QString test;   // If: "", "=" or "<>"; text: what the value is compared with
    std::shared_ptr<const Node> condition; // If: the value tested
    Nodes children;
    Nodes otherwise; // If: after {else}
    int line = 0;    // in the part, from 1
};

// Splits text into nodes; a node's line counts from firstLine. A {...} that is not one of the forms
// stays literal text (CSS rules, for instance); a known form used wrongly, or an unbalanced
// section, throws ReportError.
Nodes parse(const QString& text, const QString& where, int firstLine = 1);

// Every node of the tree (an {if}'s tested value too), depth first, for checks against the
// template's declarations.
void walk(const Nodes& nodes, const std::function<void(const Node&, int eachDepth)>& visit,
          int eachDepth = 0);

} // namespace markup
