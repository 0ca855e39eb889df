#pragma once

// While one lives, what this thread sends is not recorded as sent (ER_RECORD_STATEMENTS): a test's
// own call that the program never makes (a procedure given a number of arguments no caller sends,
// to see it refused) is no statement of the program's for the readings of a run's statements.
// The gate still reads it.
class Unrecorded
{
public:
    Unrecorded();
    ~Unrecorded();
    Unrecorded(const Unrecorded&) = delete;
    Unrecorded& operator=(const Unrecorded&) = delete;
};
