// Items 1 and 3, screen 501: did the taxpayer earn salary or wages, or receive an employer
// lump sum for unused leave? Yes goes on to the documents screen; No offers to delete the
// items' fields. The items' totals are recomputed from the salary table either way, so data
// the user keeps still counts.

#include "FieldStore.h"
#include "ItemTotals.h"
#include "ScreenKit.h"

namespace {

const TScreenMove RecalcSalaryWagesTotals = [](TKitScreen&) { CalcSalaryWagesTotals(); };

const TYesNoScreen TQ03_03(
    "TQ03_03",
    {
        .caption = "1 && 3 – Income – Salary or wages && Employer lump sum payments",
        .help = 655,
        .texts = {"<T1>Did you:<T0>",
                  "<T1>- earn salary or wages from which tax was withheld, shown on a PAYG payment summary – "
                  "individual non-business or a PAYG payment summary – foreign employment, or<T0>",
                  "<T1>- receive an employer lump sum payment for unused annual leave or unused long service "
                  "leave?<T0>"},
        .deletion = {38, 39, 587, 2299, 40, 41, 42, 43, 44, 45, 46, 47,
                     48, 49, 50,  51,   52, 53, 54, 57, 58, 59, 60, 404},
        .onYes = NextSubScreen(),
        .onNo = DeleteItemThen(Then(RecalcSalaryWagesTotals, NextPage())),
    });

}  // namespace
