// Placeholder: the EDM parameter dialogue is being built.
#include "common/edm_parameters.h"

#include "runtime/run_error.h"

namespace korvato {
double AtmosphericPpm(double temperature, double pressure) {
  return 281.8 - 0.29065 * pressure / (1 + 0.00366 * temperature);
}
EdmCorrection ReviewEdmParameters(EdmDialogueVariant) {
  RaiseRunError(kFileNotFound, "Parâmetros EDM ainda não disponíveis.");
}
}  // namespace korvato
