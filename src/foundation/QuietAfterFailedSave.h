#pragma once

namespace foundation {

// While one lives with `saveFailed` true, the error box (ShowErrorBox) says nothing: a refresh
// that follows a failed save, whose failure has already been told, adds no second box for the
// same cause.
class QuietAfterFailedSave
{
public:
    explicit QuietAfterFailedSave(bool saveFailed);
    ~QuietAfterFailedSave();
    QuietAfterFailedSave(const QuietAfterFailedSave&) = delete;
    QuietAfterFailedSave& operator=(const QuietAfterFailedSave&) = delete;

private:
    bool m_quiet;
};

} // namespace foundation
