#pragma once

#include <Qt>
#include <cctype>

// The arrow key of one letter of a move string: "u", "d", "l", "r" (upper case for a push, as stored
// solutions write it); Qt::Key_unknown for any other letter.
inline Qt::Key KeyOfMove(char Letter)
{
    switch (std::tolower(static_cast<unsigned char>(Letter))) {
    case 'u':
        return Qt::Key_Up;
    case 'd':
        return Qt::Key_Down;
    case 'l':
        return Qt::Key_Left;
    case 'r':
        return Qt::Key_Right;
    default:
        return Qt::Key_unknown;
    }
}
