/*
 * Keeps a table of mouse cursors by number and fills it from PNG resources. Loading either
 * registers a number or removes it, and lookups fall back to the arrow, so callers need not know
 * which pictures exist.
 */
#include "ecran/controles/CurseursProgramme.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <memory>

namespace ks {

KS_CLASSE_DEFINIE(TCurseursEcran)

namespace {

// Returned by reference so that callers can create or reset the table; a null pointer means
// nothing is registered.
std::unique_ptr<std::map<int, QCursor>>& TableCurseursEcran() {
  static std::unique_ptr<std::map<int, QCursor>> table;
  return table;
}

// The order the cursors are loaded in.
constexpr int cOrdreChargementCurseurs[] = {2,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                            14, 15, 16, 17, 20, 18, 19, 21, 22, 23, 24, 25, 26,
                                            27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
// Catches a name added without its place in the loading order, or the reverse.
static_assert(std::size(cOrdreChargementCurseurs) == std::size(cNomsCurseursProgramme));

}  // namespace

QCursor TCurseursEcran::Curseur(int ANumero) {
  const auto& table = TableCurseursEcran();
  if (table) {
    const auto trouve = table->find(ANumero);
    if (trouve != table->end()) return trouve->second;
  }
  return QCursor(Qt::ArrowCursor);
}

bool TCurseursEcran::EstDefini(int ANumero) {
  const auto& table = TableCurseursEcran();
  return table && table->count(ANumero) > 0;
}

void TCurseursEcran::DefinirCurseur(int ANumero, const QCursor& ACurseur) {
  auto& table = TableCurseursEcran();
  if (!table) {
    // Created on first use, with its cleanup registered then; after Finaliser the next call does
    // both again.
    table = std::make_unique<std::map<int, QCursor>>();
    EnregistrerFinalisation(Class());
  }
  (*table)[ANumero] = ACurseur;
}

void TCurseursEcran::RetirerCurseur(int ANumero) {
  if (auto& table = TableCurseursEcran()) table->erase(ANumero);
}

void TCurseursEcran::Finaliser() { TableCurseursEcran().reset(); }

std::optional<QCursor> ChargerCurseurRessource(const QString& ANom) {
  QImage image;
  if (!image.load(QStringLiteral(":/curseurs/") + ANom + QStringLiteral(".png"), "PNG")) return std::nullopt;
  // An absent text converts to 0, and 40 in a picture 32 wide becomes 31.
  const int x = std::clamp(image.text(QStringLiteral("HotSpotX")).toInt(), 0, image.width() - 1);
  const int y = std::clamp(image.text(QStringLiteral("HotSpotY")).toInt(), 0, image.height() - 1);
  return QCursor(QPixmap::fromImage(image), x, y);
}

void ChargerCurseursProgramme() {
  for (const int numero : cOrdreChargementCurseurs) {
    // Numbers start at 1 and the array at 0, so number 2 reads index 1.
    if (std::optional<QCursor> curseur = ChargerCurseurRessource(QString::fromUtf16(cNomsCurseursProgramme[numero - 1])))
      TCurseursEcran::DefinirCurseur(numero, *curseur);
    else
      TCurseursEcran::RetirerCurseur(numero);
  }
}

}  // namespace ks
