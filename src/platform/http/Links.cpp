#include "platform/http/Links.h"

#include "platform/ui/Dialogs.h"

#include <QUrl>

namespace http
{

bool isOpenableLink(const QString &link)
{
    const QString t = link.trimmed();
    if (t.size() <= 5)
        return false;
    const QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openLink(const QString &link)
{
    if (!isOpenableLink(link))
        return false;
    ui::openExternal(QUrl(link.trimmed(), QUrl::StrictMode));
    return true;
}

} // namespace http
