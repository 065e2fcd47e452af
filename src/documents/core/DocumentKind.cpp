#include "documents/core/DocumentKind.h"

namespace posting {

const DocumentKind &kind(KindId id)
{
    static DocumentKind k{};
    k.id = id;
    return k;
}

const DocumentKind *kindOfRow(const QString &, int, int) { return nullptr; }

} // namespace posting
