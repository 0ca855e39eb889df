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

// Runs the refresh that follows a save. After a failed save (`saved` false) a refresh that fails
// too says nothing more, neither in its own error box nor by raising its error.
template <typename Refresh>
void RefreshAfterSave(bool saved, Refresh&& refresh)
{
    const QuietAfterFailedSave quiet(!saved);
    try {
        refresh();
    } catch (...) {
        if (saved)
            throw;
    }
}

} // namespace foundation
