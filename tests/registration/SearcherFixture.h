/*
 * Fills the vessel, hospital, PHIC and patient-class tables before each test and sends modal
 * dialogs to a function the test can replace. The hook looks at modal on each call, so a test may
 * set it after SetUp. TearDown removes the hook because it captures this fixture.
 */
#pragma once

#include "db/ProcedureCatalogue.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

// Code tables of the generic look-up with a few rows, and a hook that plays the modal windows
// the look-up opens (none unless a test sets one).
class SearcherFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The doubled quote stores O'BRIEN TRADER, and 100% CARGO holds the LIKE wildcard, so both
        // characters can be searched for literally.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoVessel (VesselCode, VesselName) VALUES "
                               "('V01', 'MV SANTA ELVIRA STAR'), ('V02', 'MV SANTA CLARA'), "
                               "('V03', 'MT OCEAN PRIDE'), ('V04', 'O''BRIEN TRADER'), ('V05', '100% CARGO')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES "
                               "('H01', 'ST. LUKE''S MEDICAL CENTER'), ('H02', 'PHILIPPINE GENERAL HOSPITAL'), "
                               "('H03', 'PHILIPPINE HEART CENTER')"));
        // Cleared first, so that the rows inserted next are the whole table.
        db.Exec(QStringLiteral("DELETE FROM MEDICARE..tbAdmPHICTable"));
        db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES "
                               "('E', 'EMPLOYED - PRIVATE', 1), ('G', 'EMPLOYED - GOVERNMENT', 1), "
                               "('I', 'INDIVIDUALLY PAYING', 1), ('X', 'EMPLOYED - OLD SCHEME', 0)"));
        db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbcoPatientClass"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoPatientClass (ClassCode, Classification, STATUS) VALUES "
                               "('S', 'SERVICE', 1), ('P', 'PRIVATE', 1), ('PS', 'PRIVATE SUITE', 1)"));
        // Without a function in modal, a dialog ends as if cancelled.
        ui::SetModalHook([this](QDialog* dialog) { return modal ? modal(dialog) : int(QDialog::Rejected); });
    }
    void TearDown() override { ui::SetModalHook({}); }

    TestDb db;
    ScriptedMsgBox box;
    std::function<int(QDialog*)> modal;
    int pickersShown = 0;
};
