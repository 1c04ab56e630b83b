/*
 * Converts between TColor and Qt colours byte by byte, resolving system colours first because
 * their low byte is an index: 0x0080FF gives red 255, green 128, blue 0.
 */
#include "impression/moteur/Couleurs.h"

#include "model/sql/StructureSQL.h"

namespace ks {

TColor ColorToRGB(TColor ACouleur) { return EstCouleurSysteme(ACouleur) ? CouleurEnRGB(ACouleur) : ACouleur; }

QColor CouleurQt(TColor ACouleur) {
  const auto rgb = uint32_t(ColorToRGB(ACouleur));
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

TColor CouleurDepuisQt(const QColor& ACouleur) {
  return TColor(uint32_t(ACouleur.red()) | (uint32_t(ACouleur.green()) << 8) | (uint32_t(ACouleur.blue()) << 16));
}

}  // namespace ks
