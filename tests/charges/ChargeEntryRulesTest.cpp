// The rules of a stock or service line that depend on the visit, the site and the settings: the
// formulary question, the posted-today question, the dosage, the site mark-up, the room-class
// price of stock, the company price of an admission, the HMO rate by room class, heart-station
// procedures and the colours of package lines.
#include "ChargeFixture.h"

#include "charges/ChargePricing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <array>
#include <deque>

using namespace charges;
using foundation::G;

namespace {

bool TakePlace(QSet<QPair<int, int>>& set, QPair<int, int> cell)
{
    if (set.contains(cell))
        return false;
    set.insert(cell);
    return true;
}

class ChargeRules : public ChargeFixture
{
public:
    using ChargeFixture::box;
    using ChargeFixture::db;

    void SetUp() override
    {
        ChargeFixture::SetUp();
        // Each pick list takes what the test typed into its search box ("" the first row).
        dialogs["frmCodeSearch"] = [this](QDialog* d) {
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            const QString typed = searches.empty() ? QString() : searches.front();
            if (!searches.empty())
                searches.pop_front();
            if (typed == u"<none>") {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            if (!typed.isEmpty()) {
                // Typed, so that the list narrows to what was typed as it does for the nurse.
                search->clear();
                QTest::keyClicks(search, typed);
            }
            QTest::keyClick(search, Qt::Key_Return);
        };
    }

    void SetSetting(const QString& key, const QString& value = QStringLiteral("1"))
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }
    void Site(const char* code)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {QLatin1String(code)});
    }
    static QString Slug(const char* name)
    {
        QString n = QLatin1String(name);
        for (QChar& ch : n)
            if (!ch.isLetterOrNumber())
                ch = u'_';
        return n;
    }

    std::deque<QString> searches; // what each pick list is given, in order
};

// The formulary question of a stock item, by setting, location and visit.
struct PnfCase
{
    const char* name;
    const char* idNum;
    const char* hospNum;
    const char* dept;
    const char* item;
    bool noByPass;
    int answer;
    QStringList messages;
    bool priced;
};

class FormularyCheck : public ChargeRules, public ::testing::WithParamInterface<PnfCase>
{
};

TEST_P(FormularyCheck, AsksRefusesOrLetsPass)
{
    const PnfCase& c = GetParam();
    SetSetting(QStringLiteral("CheckPNF"));
    if (c.noByPass)
        SetSetting(QStringLiteral("NoPNFByPass"));
    Open(QLatin1String(c.idNum), QLatin1String(c.hospNum));
    box.Answer(c.answer);
    Line(QLatin1String(c.dept), QLatin1String(c.item));
    EXPECT_EQ(box.Texts(), c.messages);
    if (!c.messages.isEmpty() && c.messages.front().endsWith(u'?')) {
        EXPECT_EQ(box.All().front().title, "Confirmation");
        EXPECT_EQ(box.All().front().style & ui::vbYesNo, ui::vbYesNo);
    }
    EXPECT_EQ(!Cell(1, ChargeCol::Description).isEmpty(), c.priced);
    EXPECT_EQ(Col(), c.priced ? ChargeCol::Qty : ChargeCol::Code);
}

const QString kNotPnfAsk = QStringLiteral("Item is not under PNF list. Would you like to continue?");

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FormularyCheck,
    ::testing::Values(
        PnfCase{"outside the list, continued", "240001B", "10001", "PH", "M006", false, ui::vbYes,
                QStringList{kNotPnfAsk}, true},
        PnfCase{"outside the list, not continued", "240001B", "10001", "PH", "M006", false, ui::vbNo,
                QStringList{kNotPnfAsk}, false},
        PnfCase{"outside the list, no by-pass", "240001B", "10001", "PH", "M006", true, ui::vbYes,
                QStringList{"Item is not under PNF list."}, false},
        PnfCase{"on the list", "240001B", "10001", "PH", "M001", true, ui::vbYes, QStringList{}, true},
        PnfCase{"central supply is never asked", "240001B", "10001", "CS", "S001", true, ui::vbYes, QStringList{},
                true},
        PnfCase{"a visit outside the CF4 rule is never asked", "240004B", "10005", "PH", "M006", true, ui::vbYes,
                QStringList{}, true}),
    [](const auto& p) { return ChargeRules::Slug(p.param.name).toStdString(); });

// "Posted today": asked for an item posted today for the visit and department, not for yesterday's.
TEST_F(ChargeRules, PostedTodayAsksWhetherToRepeat)
{
    db.Exec(QStringLiteral(
        "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, "
        "TransDate, UserID, StationID, Refnum, RecordStatus) VALUES ('10001', '240001B', '5921', 'INCISION AND "
        "DRAINAGE', 'ER', 1, 1000, datetime('now', 'localtime'), 'N1001', 'ER', 'C0997T', '')"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, LocationID, "
                           "RevenueID, Quantity, Amount, TransDate, UserID) VALUES ('240001B', '10001', 'M001', "
                           "'C0997T', '20', 'PH', 1, 5, datetime('now', 'localtime'), 'N1001')"));
    struct Case
    {
        const char* dept;
        const char* item;
        int answer;
        bool asked;
        bool priced;
    };
    const Case cases[] = {{"ER", "5921", ui::vbNo, true, false},
                          {"ER", "5921", ui::vbYes, true, true},
                          {"PH", "M001", ui::vbNo, true, false},
                          {"PH", "M001", ui::vbYes, true, true},
                          {"ER", "5920", ui::vbNo, false, true}, // posted yesterday
                          {"CS", "S001", ui::vbNo, false, true}};
    for (const Case& c : cases) {
        delete window;
        window = nullptr;
        Open();
        box.Clear();
        box.Answer(c.answer);
        Line(QLatin1String(c.dept), QLatin1String(c.item));
        const QString what = QLatin1String(c.dept) + u' ' + QLatin1String(c.item) + u' ' + QString::number(c.answer);
        ASSERT_EQ(box.Count(), c.asked ? 1 : 0) << what.toStdString();
        if (c.asked) {
            EXPECT_TRUE(box.Texts()[0].startsWith("This Item has been POSTED TODAY AT ")) << what.toStdString();
            EXPECT_TRUE(box.Texts()[0].endsWith(". Do you wish to REPEAT it ?")) << what.toStdString();
        }
        EXPECT_EQ(!Cell(1, ChargeCol::Description).isEmpty(), c.priced) << what.toStdString();
        if (!c.priced) {
            EXPECT_EQ(window->txtEntry->text(), QLatin1String(c.item)) << what.toStdString();
        }
    }
}

// The dosage of a medicine line where the hospital asks for one.
struct DosageCase
{
    const char* name;
    const char* dept;
    const char* item;
    const char* dosageBefore; // already on the line
    const char* picked;       // typed into the dosage list; "<none>" closes it
    QStringList messages;
    const char* quantity;
    const char* amount;
    const char* dosage;
    int col; // where the editor stands afterwards
};

class DosageLookUp : public ChargeRules, public ::testing::WithParamInterface<DosageCase>
{
};

TEST_P(DosageLookUp, QuantityAmountAndRefusals)
{
    const DosageCase& c = GetParam();
    SetSetting(QStringLiteral("ERShowDosagePostMedicines"));
    Open();
    G().ZeroStockCheck = true;
    Grid().SetTextMatrix(1, ChargeCol::DosageID, QLatin1String(c.dosageBefore));
    searches = {QLatin1String(c.item), QLatin1String(c.picked)};
    Line(QLatin1String(c.dept), QLatin1String(c.item));
    EXPECT_EQ(box.Texts(), c.messages);
    EXPECT_EQ(Cell(1, ChargeCol::Qty), c.quantity);
    EXPECT_EQ(Cell(1, ChargeCol::Amount), c.amount);
    EXPECT_EQ(Cell(1, ChargeCol::DosageID), c.dosage);
    EXPECT_EQ(Col(), c.col);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    DosageLookUp,
    ::testing::Values(
        // The amount follows the quantity the dosage gives.
        DosageCase{"picked", "PH", "M001", "", "Q8H", {}, "3", "15", "Q8H", ChargeCol::Qty},
        DosageCase{"more than the stock", "PH", "M006", "", "Q8H",
                   QStringList{"There is no stock left for MOTHER'S BEST ORS SACHET. The system can't process the "
                               "specified item."},
                   "", "", "", ChargeCol::Code},
        DosageCase{"none picked, none on the line", "PH", "M001", "", "<none>",
                   QStringList{"DOSAGE ID for PARACETAMOL 500MG TAB is empty. The system can't process the specified "
                               "item."},
                   "1", "5", "", ChargeCol::Code},
        DosageCase{"none picked, the line's own kept", "PH", "M001", "Q6H", "<none>", {}, "1", "5", "Q6H",
                   ChargeCol::Qty},
        DosageCase{"central supply asks none", "CS", "S001", "", "<none>", {}, "1", "45", "", ChargeCol::Qty}),
    [](const auto& p) { return ChargeRules::Slug(p.param.name).toStdString(); });

// The site mark-up of KUD: a visit of admission type 9 takes the mark-up table's percentage, which
// list cost then adds to the amount of a stock line.
TEST_F(ChargeRules, SiteMarkUpOfAdmissionTypeNine)
{
    Site("KUD");
    struct Case
    {
        const char* name;
        const char* admissionType; // nullptr: no row for the visit
        const char* markUp;        // nullptr: an empty mark-up table
        const char* dept;
        const char* item;
        const char* percent;
        const char* amount; // of quantity 2
    };
    const Case cases[] = {
        {"type 9", "9", "10", "PH", "M002", "10", "770"},
        {"another type", "3", "10", "PH", "M002", "", "700"},
        {"no row for the visit", nullptr, "10", "PH", "M002", "", "700"},
        {"empty mark-up table", "9", nullptr, "PH", "M002", "", "700"},
        {"set by a service line too", "9", "10", "ER", "5920", "10", "1600"}, // no stock: no site mark-up
    };
    for (const Case& c : cases) {
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '240001B'"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbCoMarkUp"));
        if (c.admissionType)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, AdmissiontypeID) VALUES ('240001B', ?)"),
                    {QLatin1String(c.admissionType)});
        if (c.markUp)
            db.Exec(QStringLiteral("INSERT INTO STATION..tbCoMarkUp (Markup) VALUES (?)"), {QLatin1String(c.markUp)});
        delete window;
        window = nullptr;
        Open();
        G().HospitalListCost = true;
        EXPECT_EQ(window->SiteMarkUpPercent(), "") << c.name; // empty in a fresh window
        Line(QLatin1String(c.dept), QLatin1String(c.item), QStringLiteral("2"));
        EXPECT_EQ(window->SiteMarkUpPercent(), QLatin1String(c.percent)) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Amount), c.amount) << c.name;
    }
}

// The in-patient price of a stock item by the admission's room class: at YBN by the inventory
// switch, elsewhere by the setting.
TEST_F(ChargeRules, RoomClassPriceOfStockItems)
{
    struct Case
    {
        const char* site;
        bool inventorySwitch;
        bool setting;
        const char* price;
    };
    const Case cases[] = {{"LWGH", false, true, "400"},
                          {"LWGH", true, false, "380"},
                          {"YBN", true, false, "400"},
                          {"YBN", false, true, "380"}};
    for (const Case& c : cases) {
        Site(c.site);
        db.Exec(QStringLiteral("UPDATE INVENTORY..tbInvSwitch SET KeyValue = ? WHERE IDKey = '89'"),
                {c.inventorySwitch ? 1 : 0});
        SetSetting(QStringLiteral("InventoryRoomClassRate"), c.setting ? QStringLiteral("1") : QStringLiteral("0"));
        delete window;
        window = nullptr;
        Open(QStringLiteral("2400123"), QStringLiteral("10006")); // room 301, class B
        Line("PH", "M002");
        EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), c.price)
            << c.site << " switch " << c.inventorySwitch << " setting " << c.setting;
    }
}

// Whether a visit is priced with company prices.
TEST_F(ChargeRules, CompanyPricesOfAdmissionsAndERVisits)
{
    struct Case
    {
        const char* name;
        const char* idNum;
        const char* accountNum;   // of the admission; nullptr keeps the visit as it is
        const char* medicareType; // of the admission
        bool company;
    };
    const Case cases[] = {
        {"admission, personal account, PhilHealth type empty", "2400123", "10006", "", true},
        {"admission, personal account, type NN", "2400123", "10006", "NN", false},
        {"admission, personal account, another type", "2400123", "10006", "NS", true},
        {"admission, company account, type NN", "2400123", "C001", "NN", true},
        {"ER visit, personal account", "240001B", nullptr, nullptr, false},
        {"ER visit, company account", "240004B", nullptr, nullptr, true},
        {"unknown visit", "2499999", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        if (c.accountNum)
            db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = ?, MedicareType = ? WHERE IDNum = ?"),
                    {QLatin1String(c.accountNum), QLatin1String(c.medicareType), QLatin1String(c.idNum)});
        EXPECT_EQ(GetCompanyPrice(QLatin1String(c.idNum)), c.company) << c.name;
    }
    // On the window: the admission's line takes the company price of its item.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = '10006', MedicareType = '' "
                           "WHERE IDNum = '2400123'"));
    Open(QStringLiteral("2400123"), QStringLiteral("10006"));
    G().HospitalCompanyPrice = true;
    Line("PH", "M002");
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "360");
    EXPECT_TRUE(window->GetCompanyPrice(QStringLiteral("2400123")));
}

// The HMO rate of a service: the record's RateH, or the HMO rate of the patient's class where the
// hospital prices HMO lines by room class.
TEST_F(ChargeRules, HMORateByRoomClass)
{
    struct Case
    {
        const char* idNum;
        const char* hospNum;
        bool hmoRates;
        bool byRoomClass;
        const char* price;
    };
    const Case cases[] = {{"240002B", "10002", true, false, "870"},  // RateH
                          {"240002B", "10002", true, true, "700"},   // the HMO rate of class A
                          {"240001B", "10001", true, true, "800"},   // no HMO patient: class A
                          {"240002B", "10002", false, true, "700"},  // the visit's own rate type H
                          {"240002B", "10002", false, false, "870"}};
    for (const Case& c : cases) {
        SetSetting(QStringLiteral("EnableERHMORate"), c.hmoRates ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(QStringLiteral("ERHMORateByRoomClass"), c.byRoomClass ? QStringLiteral("1") : QStringLiteral("0"));
        delete window;
        window = nullptr;
        Open(QLatin1String(c.idNum), QLatin1String(c.hospNum));
        Line("ER", "5920");
        EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), c.price)
            << c.idNum << " HMO rates " << c.hmoRates << " by room class " << c.byRoomClass;
    }
}

TEST_F(ChargeRules, IsProcedureOnlyForHeartStationItemsOfTheER)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                           "SectionID, RateA, FixRate, Status) VALUES "
                           "('OR', '5931', 'ECG IN THE OR', 'HS', 100, 'Y', 'A'), "
                           "('ER', '5931', 'ECG MONITORING', ' HS ', 100, 'Y', 'A'), "
                           "('ER', '5932', 'HOLTER', NULL, 100, 'Y', 'A')"));
    struct Case
    {
        const char* item;
        bool procedure;
    };
    const Case cases[] = {{"5930", true}, {"5931", true}, {"5920", false}, {"5932", false},
                          {"OR01", false}, {"9999", false}, {"5930' OR '1'='1", false}};
    Open();
    for (const Case& c : cases)
        EXPECT_EQ(window->IsProcedure(QLatin1String(c.item)), c.procedure) << c.item;
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'ER' AND "
                           "OtherRevenueID = '5931'"));
    EXPECT_FALSE(window->IsProcedure(QStringLiteral("5931"))); // the OR's item of the same code is not one
}

// Package lines: coloured from the department code on, their prices hidden where the hospital asks.
TEST_F(ChargeRules, PackageLinesAreColoured)
{
    const QColor package(0xFF, 0xC0, 0xC0);
    for (const bool hidePrice : {false, true}) {
        SetSetting(QStringLiteral("HidePackageItemPrice"), hidePrice ? QStringLiteral("1") : QStringLiteral("0"));
        delete window;
        window = nullptr;
        Open();
        Line("ER", "5920", "1");
        Line("PH", "M001", "1");
        Grid().SetTextMatrix(2, ChargeCol::PackageID, QStringLiteral("ERP1"));
        window->MarkPackageRows();
        EXPECT_FALSE(Grid().CellBackColor(1, ChargeCol::Dept).isValid()) << hidePrice;
        EXPECT_NE(Grid().CellBackColor(2, ChargeCol::Line), package) << hidePrice;
        for (int c = 1; c < ChargeCol::Count; ++c)
            EXPECT_EQ(Grid().CellBackColor(2, c), package) << hidePrice << " col " << c;
        for (int c : {ChargeCol::UnitPrice, ChargeCol::Amount})
            EXPECT_EQ(Grid().CellForeColor(2, c) == package, hidePrice) << hidePrice << " col " << c;
        EXPECT_NE(Grid().CellForeColor(2, ChargeCol::Description), package) << hidePrice;
    }
}

// At site QARV the header shows the sex, as "Born as/Sex", beside the second attending doctor in
// the column of the admission date, and the blood type where the sex was.
TEST_F(ChargeRules, QARVHeaderLayout)
{
    const auto at = [this](QWidget* w) {
        auto* grid = static_cast<QGridLayout*>(window->fraHeader->layout());
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &col, &rows, &cols);
        return std::array<int, 3>{row, col, cols};
    };
    Open();
    const auto sexCaption = at(window->lblCharge[10]);
    const auto sexBox = at(window->txtSex);
    const auto bloodCaption = at(window->lblCharge[9]);
    const auto bloodBox = at(window->txtBloodType);
    EXPECT_EQ(window->lblCharge[10]->text(), "Sex");

    Site("QARV");
    delete window;
    window = nullptr;
    Open();
    Open(QStringLiteral("240004B"), QStringLiteral("10005")); // opened again: laid out once
    EXPECT_EQ(window->lblCharge[10]->text(), "Born as/Sex");
    EXPECT_EQ(at(window->lblCharge[10])[0], at(window->lblCharge[3])[0]);
    EXPECT_EQ(at(window->lblCharge[10])[1], at(window->lblCharge[6])[1]);
    EXPECT_EQ(at(window->txtSex)[0], at(window->txtDoctor3)[0]);
    EXPECT_EQ(at(window->txtSex)[1], at(window->txtDateAdmitted)[1]);
    EXPECT_EQ(at(window->txtSex)[2], at(window->txtDateAdmitted)[2]);
    EXPECT_EQ(at(window->lblCharge[9]), (std::array<int, 3>{sexCaption[0], bloodCaption[1], bloodCaption[2]}));
    EXPECT_EQ(at(window->txtBloodType), (std::array<int, 3>{sexBox[0], bloodBox[1], bloodBox[2]}));
    // No two parts of the header share a place.
    auto* grid = static_cast<QGridLayout*>(window->fraHeader->layout());
    QSet<QPair<int, int>> taken;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(i, &row, &col, &rows, &cols);
        for (int c = col; c < col + cols; ++c)
            EXPECT_TRUE(TakePlace(taken, {row, c})) << row << "," << c;
    }
}

} // namespace
