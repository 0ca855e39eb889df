#pragma once

#include "components/clsCodeSearch.h"

#include <QString>

class QObject;

namespace db {
class Connection;
}

namespace components {

// The other kinds of code look-up (CodeSearchKind), beside CodeSearchDoctor.
inline constexpr CodeSearchKind CodeSearchAddress = static_cast<CodeSearchKind>(0);
inline constexpr CodeSearchKind CodeSearchReligion = static_cast<CodeSearchKind>(2);
inline constexpr CodeSearchKind CodeSearchCompany = static_cast<CodeSearchKind>(3);
inline constexpr CodeSearchKind CodeSearchDiet = static_cast<CodeSearchKind>(6);
inline constexpr CodeSearchKind CodeSearchNationality = static_cast<CodeSearchKind>(7);
inline constexpr CodeSearchKind CodeSearchService = static_cast<CodeSearchKind>(9);
inline constexpr CodeSearchKind CodeSearchStation = static_cast<CodeSearchKind>(10);
inline constexpr CodeSearchKind CodeSearchCivilStatus = static_cast<CodeSearchKind>(13);
inline constexpr CodeSearchKind CodeSearchCTExam = static_cast<CodeSearchKind>(14);
inline constexpr CodeSearchKind CodeSearchDosage = static_cast<CodeSearchKind>(16);
inline constexpr CodeSearchKind CodeSearchHSExam = static_cast<CodeSearchKind>(17);
inline constexpr CodeSearchKind CodeSearchLabExam = static_cast<CodeSearchKind>(18);
inline constexpr CodeSearchKind CodeSearchNuclearExam = static_cast<CodeSearchKind>(20);
inline constexpr CodeSearchKind CodeSearchOtherRevenue = static_cast<CodeSearchKind>(21);
inline constexpr CodeSearchKind CodeSearchPTExam = static_cast<CodeSearchKind>(23);
inline constexpr CodeSearchKind CodeSearchRTSExam = static_cast<CodeSearchKind>(25);
inline constexpr CodeSearchKind CodeSearchUltraExam = static_cast<CodeSearchKind>(27);
inline constexpr CodeSearchKind CodeSearchXrayExam = static_cast<CodeSearchKind>(29);

// Prices of an item per rate class A to I, and its fixed-rate mark ("Y" or "N").
struct PricedRecord
{
    QString ResultCode;
    double ratea = 0;
    double RateB = 0;
    double RateC = 0;
    double RateD = 0;
    double RateE = 0;
    double RateF = 0;
    double RateG = 0;
    double RateH = 0;
    double RateI = 0;
    QString Fixrate;

    // The price of a class letter A to I (case ignored); 0 for any other class.
    double Rate(const QString& rateClass) const;
};

struct LABExamRecordData : PricedRecord
{
    QString LabExam;
    QString LabSectionID;
};
struct XRayExamRecordData : PricedRecord
{
    QString XrayExam;
};
struct UltraSoundRecordData : PricedRecord
{
    QString UltraExam;
};
struct CTExamRecordData : PricedRecord
{
    QString CTExam;
};
struct HSExamRecordData : PricedRecord
{
    QString HSExam;
};
struct NuclearExamRecordData : PricedRecord
{
    QString NuclearExam;
};
struct PTExamRecordData : PricedRecord
{
    QString PTExam;
};
struct RTSExamRecordData : PricedRecord
{
    QString RTSExam;
};
struct OtherRevenueRecordData : PricedRecord
{
    QString OtherRevenue;
};

struct ServiceRecordData
{
    QString ResultCode;
    QString Service;
};
struct DietRecordData
{
    QString ResultCode;
    QString Diet;
    QString Remarks;
};
struct DosageRecordData
{
    QString ResultCode;
    QString Frequency;
};
struct StationRecordData
{
    QString ResultCode;
    QString Station;
};
struct CompanyRecordData
{
    QString ResultCode;
    QString AccountNumber;
    QString CompanyName;
};
struct CivilStatusRecordData
{
    QString ResultCode;
    QString CivilStatus;
};
struct NationalityRecordData
{
    QString ResultCode;
    QString Nationality;
};
struct ReligionRecordData
{
    QString ResultCode;
    QString religion;
};
struct AddressRecordData
{
    QString ResultCode; // zip code
    QString Town;
    QString Province;
};

// The code-search component Peltwick.clsCodeSearch with every kind and record the windows use.
// SearchListing(text, kind): in interactive mode a text that is a code of the kind is taken
// at once, any other text opens the pick list filtered by it (none when no row begins with
// it); in silent mode only a code of the kind is taken. True when a row was taken; it is then
// in the record of the kind. False leaves the records as they were.
class CodeSearchComponent : public clsCodeSearch
{
public:
    virtual bool SearchMode() const = 0;
    // The last SearchListing found no row at all for its text, so it showed no list: a False
    // that means "not found" rather than "nothing picked".
    virtual bool NothingFound() const = 0;
    // Narrows kind 21 to the other revenues of one section; kept until set again.
    virtual void SetOtherSectionID(const QString& sectionId) = 0;
    virtual QString OtherSectionID() const = 0;
    // Kind 1 lists only the affiliated doctors while this is on.
    virtual void SetAffiliatedOnly(bool affiliatedOnly) = 0;
    virtual bool AffiliatedOnly() const = 0;

    // Start-up set-up.
    virtual void SetMTS_Server(const QString& serverName) = 0;
    virtual void Initialize_Classes() = 0;
    virtual void SetConnection(db::Connection& connection) = 0; // the shared connection, not owned
    virtual void SetCompanyName(const QString& companyName) = 0;

    virtual const LABExamRecordData& LABExamRecord() const = 0;
    virtual const XRayExamRecordData& XRayExamRecord() const = 0;
    virtual const UltraSoundRecordData& UltraSoundRecord() const = 0;
    virtual const CTExamRecordData& CTExamRecord() const = 0;
    virtual const HSExamRecordData& HSExamRecord() const = 0;
    virtual const NuclearExamRecordData& NuclearExamRecord() const = 0;
    virtual const PTExamRecordData& PTExamRecord() const = 0;
    virtual const RTSExamRecordData& RTSExamRecord() const = 0;
    virtual const OtherRevenueRecordData& OtherRevenueRecord() const = 0;
    virtual const ServiceRecordData& ServiceRecord() const = 0;
    virtual const DietRecordData& DietRecord() const = 0;
    virtual const DosageRecordData& DosageRecord() const = 0;
    virtual const StationRecordData& StationRecord() const = 0;
    virtual const CompanyRecordData& CompanyRecord() const = 0;
    virtual const CivilStatusRecordData& CivilStatusRecord() const = 0;
    virtual const NationalityRecordData& NationalityRecord() const = 0;
    virtual const ReligionRecordData& ReligionRecord() const = 0;
    virtual const AddressRecordData& AddressRecord() const = 0;
};

// The program-wide CodeSearch reference that start-up fills (not owned). CodeSearch() raises
// std::runtime_error when none is set, as an unset object reference does.
void SetCodeSearch(CodeSearchComponent* component);
bool HasCodeSearch();
CodeSearchComponent& CodeSearch();

// Whether `code` is a code of `kind` (an other revenue of `section` when one is given): the code
// search asked silently, with no list, as a save asks before it stores a code a box holds; its
// mode and section are left as they were. A blank code is none.
bool KnownCode(const QString& code, int kind, const QString& section = QString());

// The code a box was loaded with from the record its window saves, kept on the box as the record
// loads: a save that leaves the box so stores the code as it was stored, whatever the code's table
// offers now (a nurse who has since left her department, a code since retired). A code typed anew,
// or typed over the stored one, is looked up.
void KeepStoredCode(QObject& box, const QString& code);
bool IsStoredCode(const QObject& box, const QString& code);
// The codes kept on the boxes of `window` let go, as it empties for another record.
void ForgetStoredCodes(QObject& window);

// A save's check of a code box whose look-up is the code search of `kind` (an other revenue of
// `section` where given): a blank box, or the code it was loaded with, passes; any other code must
// be one the look-up offers (KnownCode).
bool StorableCode(const QObject& box, const QString& code, int kind, const QString& section = QString());

} // namespace components
