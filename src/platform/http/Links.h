#pragma once
// Links that come with downloaded data (banners, the exit page) open only
// when they are web addresses.

#include <QString>

namespace http
{
// The link rule: longer than 5 characters after trimming, and an http or
// https address. Such a link is handed to the desktop's handler; anything
// else is ignored. True when it was handed on.
bool openLink(const QString &link);
bool isOpenableLink(const QString &link);
} // namespace http
