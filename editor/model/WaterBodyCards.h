// The descriptions of the per-water-body cards of the grid, the controls and the coefficients, shared
// by the collection's card routines and the forms that edit their fields.
#pragma once

#include "CardDescriptions.h"
#include "clsWaterBody.h"

namespace WaterBodyCards {

const RowCard<clsWaterBody>& TimeStepLimitCard();         // "DLT LIMI"
const RowCard<clsWaterBody>& LocationCard();              // "LOCATION"
const RowCard<clsWaterBody>& InitialConditionCard();      // "INIT CND"
const RowCard<clsWaterBody>& CalculationCard();           // "CALCULAT"
const RowCard<clsWaterBody>& DeadSeaCard();               // "DEAD SEA"
const RowCard<clsWaterBody>& TransportCard();             // "TRANSPOR"
const RowCard<clsWaterBody>& HeatExchangeCard();          // "HEAT EXCH"
const RowCard<clsWaterBody>& IceCoverCard();              // "ICE COVE"
const RowCard<clsWaterBody>& HydraulicCoefficientCard();  // "HYD COEF"
const RowCard<clsWaterBody>& EddyViscosityCard();         // "EDDY VISC"

}  // namespace WaterBodyCards
