#pragma once

// While one lives, what this thread sends is not recorded as sent (ER_RECORD_STATEMENTS), nor what
// it shows as a choice (ER_RECORD_CHOICES): a test's own call that the program never makes (a
// procedure given a number of arguments no caller sends, to see it refused; a box of Qt's own, to
// see it caught) is none of the program's for the readings of a run. The gate still reads it.
class Unrecorded
{
public:
    Unrecorded();
    ~Unrecorded();
    Unrecorded(const Unrecorded&) = delete;
    Unrecorded& operator=(const Unrecorded&) = delete;
};
