#pragma once

// The keys of the on-screen keyboard, row by row, left to right. Kept free
// of Qt widgets so that the picture generator draws the key pictures from the
// same table the keyboard lays out.

namespace KeyboardKeys {

enum class Role { Tap, Space, Enter, CapsLock, Shift, Ctrl, Alt, SwitchInput, Close };

struct Key
{
    int row;          // 0 to 3
    int width;        // pixels
    int qtKey;        // Qt::Key value; 0 for keys that send nothing of their own
    bool keypad;      // the keypad block at the right
    const char *label;   // UTF-8, drawn into the picture
    const char *picture; // file below the "picture" folder, "b"/"y" pair for latches
    Role role;
};

// The window is 984 × 259: four rows of 60-pixel keys, 4-pixel gaps, and the
// keypad block of three columns against the right edge.
constexpr int WindowWidth = 984;
constexpr int WindowHeight = 259;
constexpr int KeyHeight = 60;
constexpr int Gap = 4;
constexpr int KeyWidth = 58;
constexpr int KeypadLeft = WindowWidth - Gap - 3 * KeyWidth - 2 * Gap;

constexpr int rowTop(int row) { return 3 + row * (KeyHeight + Gap); }

// Qt::Key values, spelled out to keep this header free of Qt.
namespace Code {
constexpr int Tab = 0x01000001, Backspace = 0x01000003, Return = 0x01000004, Shift = 0x01000020,
              Control = 0x01000021, Alt = 0x01000023, CapsLock = 0x01000024, Space = 0x20, Comma = 0x2c,
              Minus = 0x2d, Period = 0x2e, Slash = 0x2f, Semicolon = 0x3b, BracketLeft = 0x5b, Backslash = 0x5c,
              BracketRight = 0x5d;
constexpr int digit(int n) { return 0x30 + n; }
constexpr int letter(char c) { return c; }
} // namespace Code

inline constexpr Key keys[] = {
    {0, 70, Code::Tab, false, "Tab", "kb tab.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('Q'), false, "Q", "kb q.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('W'), false, "W", "kb w.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('E'), false, "E", "kb e.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('R'), false, "R", "kb r.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('T'), false, "T", "kb t.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('Y'), false, "Y", "kb y.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('U'), false, "U", "kb u.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('I'), false, "I", "kb i.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('O'), false, "O", "kb o.jpg", Role::Tap},
    {0, KeyWidth, Code::letter('P'), false, "P", "kb p.jpg", Role::Tap},
    {0, 88, Code::Backspace, false, "Backspace", "kb backspace.jpg", Role::Tap},
    {0, KeyWidth, Code::digit(7), true, "7", "kb num7.jpg", Role::Tap},
    {0, KeyWidth, Code::digit(8), true, "8", "kb num8.jpg", Role::Tap},
    {0, KeyWidth, Code::digit(9), true, "9", "kb num9.jpg", Role::Tap},

    {1, 90, Code::CapsLock, false, "Caps Lock", "Caps Lock b.jpg", Role::CapsLock},
    {1, KeyWidth, Code::letter('A'), false, "A", "kb a.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('S'), false, "S", "kb s.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('D'), false, "D", "kb d.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('F'), false, "F", "kb f.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('G'), false, "G", "kb g.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('H'), false, "H", "kb h.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('J'), false, "J", "kb j.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('K'), false, "K", "kb k.jpg", Role::Tap},
    {1, KeyWidth, Code::letter('L'), false, "L", "kb l.jpg", Role::Tap},
    {1, 130, Code::Return, false, "Enter 回车", "kb enter.jpg", Role::Enter},
    {1, KeyWidth, Code::digit(4), true, "4", "kb num4.jpg", Role::Tap},
    {1, KeyWidth, Code::digit(5), true, "5", "kb num5.jpg", Role::Tap},
    {1, KeyWidth, Code::digit(6), true, "6", "kb num6.jpg", Role::Tap},

    {2, 100, Code::Shift, false, "Shift", "shift b.jpg", Role::Shift},
    {2, KeyWidth, Code::letter('Z'), false, "Z", "kb z.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('X'), false, "X", "kb x.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('C'), false, "C", "kb c.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('V'), false, "V", "kb v.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('B'), false, "B", "kb b.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('N'), false, "N", "kb n.jpg", Role::Tap},
    {2, KeyWidth, Code::letter('M'), false, "M", "kb m.jpg", Role::Tap},
    {2, KeyWidth, Code::BracketLeft, false, "[", "kb bracketleft.jpg", Role::Tap},
    {2, KeyWidth, Code::BracketRight, false, "]", "kb bracketright.jpg", Role::Tap},
    {2, KeyWidth, Code::Comma, false, ",", "kb comma.jpg", Role::Tap},
    {2, KeyWidth, Code::Period, false, ".", "kb period.jpg", Role::Tap},
    {2, KeyWidth, Code::digit(1), true, "1", "kb num1.jpg", Role::Tap},
    {2, KeyWidth, Code::digit(2), true, "2", "kb num2.jpg", Role::Tap},
    {2, KeyWidth, Code::digit(3), true, "3", "kb num3.jpg", Role::Tap},

    {3, 80, Code::Control, false, "Ctrl", "Ctrl b.jpg", Role::Ctrl},
    {3, 150, 0, false, "切换输入法", "kb ime.jpg", Role::SwitchInput},
    {3, 80, Code::Alt, false, "Alt", "alt b.jpg", Role::Alt},
    {3, 212, Code::Space, false, "Space", "kb space.jpg", Role::Space},
    {3, KeyWidth, Code::Semicolon, false, ";", "kb semicolon.jpg", Role::Tap},
    {3, KeyWidth, Code::Backslash, false, "\\", "kb backslash.jpg", Role::Tap},
    {3, KeyWidth, Code::Slash, false, "/", "kb slash.jpg", Role::Tap},
    {3, KeyWidth, Code::Minus, false, "-", "kb minus.jpg", Role::Tap},
    {3, KeyWidth, Code::digit(0), true, "0", "kb num0.jpg", Role::Tap},
    {3, KeyWidth, Code::Period, true, ".", "kb decimal.jpg", Role::Tap},
    {3, KeyWidth, 0, true, "关闭", "kb close.jpg", Role::Close},
};

constexpr int KeyCount = sizeof(keys) / sizeof(keys[0]);

// The pictures a latch or toggle shows while on ("y") and off ("b").
struct StatePictures
{
    Role role;
    const char *on;
    const char *off;
};

inline constexpr StatePictures statePictures[] = {
    {Role::CapsLock, "Caps Lock y.jpg", "Caps Lock b.jpg"},
    {Role::Shift, "shift y.jpg", "shift b.jpg"},
    {Role::Ctrl, "Ctrl y.jpg", "Ctrl b.jpg"},
    {Role::Alt, "alt y.jpg", "alt b.jpg"},
};

} // namespace KeyboardKeys
