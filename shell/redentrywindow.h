#pragma once

// A document window that the navigation board can open for red-ink entry:
// it switches itself to red as its 红字 button would, but without marking
// the document's colour as changed by the clerk.
class RedEntryWindow
{
public:
    virtual ~RedEntryWindow() = default;
    virtual void enterRed() = 0;
};
