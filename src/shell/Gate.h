#pragma once
// The test a menu item, image button or link makes before it opens its
// window: one position of the operator's permission string, the
// administrator's user name, or nothing. The login state is read at every
// choice.

#include <QString>

class QWidget;

namespace shell
{

inline constexpr auto kNoRight = "无此权限，请与管理员联系！";
inline constexpr auto kNoFunction = "无此功能权限！";

struct Gate {
    enum Kind { None, Position, Administrator };
    Kind kind = None;
    int position = 0;
    int orPosition = 0; // a second position that passes as well (0: none)

    static constexpr Gate none() { return {None, 0}; }
    static constexpr Gate at(int position) { return {Position, position}; }
    static constexpr Gate atEither(int position, int other) { return {Position, position, other}; }
    static constexpr Gate administrator() { return {Administrator, 0}; }

    bool passes() const;
    friend constexpr bool operator==(const Gate &, const Gate &) = default;
};

// Tests the gate; on refusal shows the refusal ("系统提示", information icon)
// and returns false. A refused position shows `positionRefusal` (menu and
// image buttons: kNoRight; the screen's text links: kNoFunction); a refused
// administrator gate always shows kNoFunction.
bool checkGate(QWidget *parent, const Gate &gate, const char *positionRefusal = kNoRight);

} // namespace shell
