/*
 * Turns the rows of the chart's order grid into order lines and holds two objects shared by the
 * whole program, the save probe and the lab charge numbers. HasUnsentOrders decides whether there
 * is anything to read, and ReadOrderLines relies on its answer before it touches a row.
 */
#include "chart/OrderSave.h"

#include "chart/RequestEntry.h"
#include "chart/frmFinal.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <stdexcept>

namespace chart {

namespace {

std::function<void(const char*)>& Probe()
{
    // Built on first use and kept for the program's life, so a probe set once stays until another
    // replaces it.
    static std::function<void(const char*)> probe;
    return probe;
}

} // namespace

bool HasUnsentOrders(ui::FlexGrid& orders)
{
    // Row 0 is the header; a blank department in row 1 means an empty list, whatever stands below
    // it.
    return orders.Rows() > 1 && orders.Cols() > OrderCol::Dept &&
           !text::TrimBlanks(orders.TextMatrix(1, OrderCol::Dept)).isEmpty();
}

std::vector<OrderLine> ReadOrderLines(ui::FlexGrid& orders)
{
    std::vector<OrderLine> lines;
    if (!HasUnsentOrders(orders))
        return lines;
    // A grid with fewer columns than OrderCol names yields empty fields for the missing ones
    // instead of a read outside the grid.
    auto cell = [&orders](int row, int col) {
        return col < orders.Cols() ? text::TrimBlanks(orders.TextMatrix(row, col)) : QString();
    };
    for (int r = 1; r < orders.Rows(); ++r) {
        OrderLine l;
        l.dept = cell(r, OrderCol::Dept);
        l.code = cell(r, OrderCol::Code);
        l.description = cell(r, OrderCol::Description);
        l.qty = cell(r, OrderCol::Qty);
        l.amount = cell(r, OrderCol::Amount);
        l.section = cell(r, OrderCol::Section);
        l.stat = cell(r, OrderCol::Stat);
        l.remarks = cell(r, OrderCol::Remarks);
        l.specimen = cell(r, OrderCol::Specimen);
        l.amPickUp = cell(r, OrderCol::AMPickUp);
        l.portable = cell(r, OrderCol::Portable);
        l.reason = cell(r, OrderCol::Reason);
        l.spare = cell(r, OrderCol::Spare);
        l.toInclude = cell(r, OrderCol::ToInclude);
        lines.push_back(l);
    }
    return lines;
}

void SetOrderSaveProbe(std::function<void(const char*)> probe)
{
    Probe() = std::move(probe);
}

LabChargeNumbers& LabCharge()
{
    static LabChargeNumbers numbers;
    return numbers;
}

OrderSaveResult SaveOrderList(db::Connection&, const std::vector<OrderLine>&, const OrderSaveContext&)
{
    throw std::runtime_error("Sending requests is not available in this version.");
}

bool SendOrderList(frmFinal&)
{
    return false;
}

} // namespace chart
