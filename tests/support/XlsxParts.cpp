#include "XlsxParts.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zip.h>

namespace testxlsx
{

QByteArray part(const QString &file, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return out;
}

QStringList mergedRanges(const QString &file)
{
    QStringList out;
    for (QXmlStreamReader x(part(file, "xl/worksheets/sheet1.xml")); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"mergeCell")
            out << x.attributes().value(QStringLiteral("ref")).toString();
    return out;
}

} // namespace testxlsx
