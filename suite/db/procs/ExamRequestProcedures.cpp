// Stand-ins of the procedures behind exam request entry: the amount of a listed exam for the
// visit's room class.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The exam's price in the room class's column of the department's price list; no row when the
// exam or the class has none.
Recordset NurseGetExamAmount(Connection& conn, ProcCall& call)
{
    const QString dept = call.Text(0).trimmed().toUpper();
    const QString roomClass = call.Text(1).trimmed().toUpper();
    const QString code = call.Text(2).trimmed();
    std::optional<double> amount;
    if (dept == u"NE") {
        static const QString classes = QStringLiteral("ABCDEFGHI");
        if (roomClass.size() == 1 && classes.contains(roomClass)) {
            // The column name comes from the fixed letters above; the code is bound.
            const Recordset row = conn.open(QStringLiteral("SELECT Rate") + roomClass +
                                                QStringLiteral(" AS Rate FROM BUILD_FILE..tbCoNeuroExam "
                                                               "WHERE NeuroExamID = ?"),
                                            {code});
            if (!row.IsEmpty() && !row.Value(QStringLiteral("Rate")).isNull())
                amount = row.Number(QStringLiteral("Rate"));
        }
    } else {
        amount = PriceListRate(conn, dept, code, roomClass);
    }
    if (!amount)
        return Rows({QStringLiteral("Amount")}, {});
    return Rows({QStringLiteral("Amount")}, {{*amount}});
}

} // namespace

void RegisterExamRequestProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetExamAmount"), NurseGetExamAmount, 3);
}

} // namespace suite
