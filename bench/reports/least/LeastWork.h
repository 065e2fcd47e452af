#pragma once
// The least work giving a report window's rows: a statement of its own per
// report, kept as data (TradeLeast.h, RecyclingLeast.h, MovementLeast.h)
// and written from the rows the window must give, not from the program's
// statement: one pass over the lines of the range with plain joins and the
// plain line product `round(sl * dj, ?12)` (quantity × price rounded once
// to the amount decimals set now) and a plain average price as the window
// shows it (`rounded_as_shown(AVG(dj), ?12)`), the groups a window adds (a sub-total
// of 0 for a group without a listed line) found in that same pass: from
// the groups its one grouping gives, or, for the lines listed by group, each
// line read once and marked `_listed`, a line not listed standing as its
// group's sub-total after the listed ones, shown only where the group has
// none (LeastRows, BareReport.h). It binds the report's numbered parameters
// (reports::bindValues).
//
// A statement is written once for the reports that share its rows, in
// words ({H}, {GRP}…) each report's use states.
#include <QString>
#include <cstddef>

namespace least
{

struct Statement {
    const char *name;
    const char *sql;
    // For a statement that marks its lines `_listed`: the cells of a
    // group's sub-total of 0 (`column=value, …`, a text in quotes), shown
    // for a line not listed; its other cells are null but `_grp` and `_o`.
    const char *loneSubtotal = nullptr;
};

// A word of a statement and what it stands for; a list ends with {}.
struct Word {
    const char *word = nullptr;
    const char *text = nullptr;
};

// A report window (form name) and its statement, in the words of its group
// and then of its side (either may be none).
struct Use {
    const char *form;
    const char *statement;
    const Word *first = nullptr;
    const Word *then = nullptr;
};

inline void applyWords(QString &sql, const Word *words)
{
    for (; words && words->word; ++words)
        sql.replace(QString::fromUtf8(words->word), QString::fromUtf8(words->text));
}

// A report's least work in its words: the statement and the cells of a
// lone sub-total (empty where none).
struct Stated {
    QString sql, loneSubtotal;
};

template <size_t S, size_t U>
Stated statementOf(const char *form, const Statement (&statements)[S], const Use (&uses)[U])
{
    for (const Use &u : uses) {
        if (QLatin1String(u.form) != QLatin1String(form))
            continue;
        for (const Statement &st : statements) {
            if (QLatin1String(st.name) != QLatin1String(u.statement))
                continue;
            Stated out{QString::fromUtf8(st.sql), QString::fromUtf8(st.loneSubtotal)};
            for (QString *text : {&out.sql, &out.loneSubtotal}) {
                applyWords(*text, u.first);
                applyWords(*text, u.then);
            }
            return out;
        }
    }
    return {};
}

} // namespace least
