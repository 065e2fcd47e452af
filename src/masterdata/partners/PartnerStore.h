#pragma once
// Partner rows of one kind: the list's queries, the code proposal, the save
// of one record and the delete plan. No widget headers: the windows and the
// tests call these alike.

#include "masterdata/partners/PartnerKind.h"
#include "shared/Glmk.h"
#include "shared/listframe/ReferenceGuard.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

namespace partners
{

// The text columns the record editors and the imports write, in the order
// of the editor's fields.
const QStringList &partnerTextColumns();
// How many characters the editor's box for a text column takes: an
// address 250, a remark 150, any other 50.
int partnerTextLength(const QString &column);

struct Query {
    QString sql;
    QVariantList params;
};

// The partners of the kind with their category's nkey and ntext, in
// category-key order; with a key, those filed in that category or in any
// category below it. A partner whose lbkey names no category of its own
// kind is in neither.
Query listQuery(const PartnerKind &kind);
Query listQuery(const PartnerKind &kind, const QString &categoryKey);

// One partner joined with its category of the same kind: no row when the
// partner, or that category, is gone.
glmk::SqlResult readPartner(const PartnerKind &kind, qint64 id);

// prefix + the lowest n from 1, written with at least six digits, that no
// code of `taken` holds (letter case ignored, as codes are compared).
QString firstFreeCode(const QString &prefix, const QSet<QString> &taken);
// The code proposed for a new partner of the category: the category's
// prefix and the first number free among the partners filed in it. Nothing
// when the category row is missing or cannot be read.
std::optional<QString> nextPartnerCode(const PartnerKind &kind, const QString &categoryKey);

struct PartnerValues {
    QMap<QString, QString> texts; // by column; stored trimmed
    bool disabled = false;
    QString categoryKey; // stored as held
};

struct SaveOutcome {
    enum Kind {
        Saved,
        CodeTaken,  // another partner of the kind holds the code
        Gone,       // the partner (or its category) was deleted meanwhile
        NoCategory, // the chosen category is not a category of the kind
        Protected,  // the record that ships with the database
        Failed      // the database refused; error says why
    };
    Kind kind = Saved;
    qint64 id = 0;
    QString error = {};
};

// Both check the code against the kind's other partners and write the text
// columns, tybz, lbkey and dwlx in one transaction; neither touches qkje
// or flje.
SaveOutcome insertPartner(const PartnerKind &kind, const PartnerValues &values);
SaveOutcome updatePartner(const PartnerKind &kind, qint64 id, const PartnerValues &values);

// Every table that names a partner, the kind's own documents first; the
// shipped record is refused before any of them.
listframe::DeletePlan deletePlan(const PartnerKind &kind);

} // namespace partners
