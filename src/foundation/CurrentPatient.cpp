/*
 * Keeps the program's one current patient, signalling Changed when it is replaced, cleared or
 * edited, and works out a visit's kind and its days.
 */
#include "foundation/CurrentPatient.h"

#include "text/Convert.h"

namespace foundation {

void CurrentPatient::Choose(const QString& hospNum, const QString& idNum)
{
    // Choosing the same visit again leaves its details alone and emits nothing; a different visit
    // of the same hospital number does reset them.
    if (hospNum == m_hospNum && idNum == m_idNum)
        return;
    m_hospNum = hospNum;
    m_idNum = idNum;
    m_details = PatientDetails();
    emit Changed();
}

void CurrentPatient::Clear()
{
    m_hospNum.clear();
    m_idNum.clear();
    m_details = PatientDetails();
    emit Changed();
}

void CurrentPatient::Edit(const std::function<void(PatientDetails&)>& change)
{
    // The change works directly on the stored details, and Changed follows even if nothing
    // differs.
    change(m_details);
    emit Changed();
}

void CurrentPatient::SetKind(const QString& kind)
{
    Edit([&kind](PatientDetails& details) { details.Kind = kind; });
}

CurrentPatient& Patient()
{
    static CurrentPatient patient;
    return patient;
}

QString VisitKind(const QString& idNum)
{
    return IsOutPatientVisit(idNum) ? QStringLiteral("O") : QStringLiteral("I");
}

int PatientDaysTo(const QDateTime& admitted, const QDateTime& serverNow)
{
    if (!admitted.isValid() || !serverNow.isValid())
        return 0;
    return static_cast<int>(admitted.date().daysTo(serverNow.date()));
}

bool IsOutPatientVisit(const QString& idNum)
{
    return text::TrimBlanks(idNum).endsWith(u'B');
}

} // namespace foundation
