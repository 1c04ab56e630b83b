/*
 * Reads the command line through two process-wide atomics: the installed list, if there is one,
 * and the cached count. ParamCount sets the upper bound, ParamStr applies it, and the switch
 * searches go through ParamStr, so they too stop before "--".
 */
#include "core/application/LigneDeCommande.h"

#include <QCoreApplication>
#include <atomic>

namespace ks {

namespace {

std::atomic<const QStringList*> parametresInstalles{nullptr};
// 0 until a non-zero count has been found.
std::atomic<int32_t> nombreEnCache{0};

QStringList Parametres() {
  const QStringList* p = parametresInstalles.load(std::memory_order_acquire);
  return p ? *p : QCoreApplication::arguments();
}

// The index of the switch aCommutateur among the parameters read, or -1.
int32_t PositionCommutateur(const QString& aCommutateur) {
  const int32_t nombre = TLigneDeCommande::ParamCount();
  // Starts at 0, so a program path shaped like a switch is found too.
  for (int32_t i = 0; i <= nombre; ++i)
    if (TLigneDeCommande::IemeParametreEst(i, aCommutateur)) return i;
  return -1;
}

}  // namespace

void TLigneDeCommande::DefinirParametres(const QStringList* AParametres) {
  parametresInstalles.store(AParametres, std::memory_order_release);
  // Cleared after the list is replaced: in the other order, a ParamCount between the two stores
  // could cache the old list's count again.
  nombreEnCache.store(0, std::memory_order_release);
}

int32_t TLigneDeCommande::ParamCount() {
  if (const int32_t n = nombreEnCache.load(std::memory_order_acquire)) return n;
  const QStringList parametres = Parametres();
  int32_t n = 0;
  // Starts at 1, so a "--" in place of the path ends nothing; an empty list gives 0.
  for (int32_t i = 1; i < int32_t(parametres.size()) && parametres[i] != QLatin1String("--"); ++i) ++n;
  if (n) nombreEnCache.store(n, std::memory_order_release);
  return n;
}

QString TLigneDeCommande::ParamStr(int32_t APosition) {
  if (APosition < 0 || APosition > ParamCount()) return {};
  return Parametres().value(APosition);
}

bool TLigneDeCommande::IemeParametreEst(int32_t APosition, const QString& aCommutateur) {
  const QString parametre = ParamStr(APosition);
  // The size test comes first and fails for an empty text, so front() is never called on one.
  return parametre.size() == aCommutateur.size() + 1 &&
         (parametre.front() == QLatin1Char('-') || parametre.front() == QLatin1Char('/')) &&
         QStringView(parametre).mid(1) == aCommutateur;
}

bool TLigneDeCommande::ParametrePresent(const QString& aCommutateur) { return PositionCommutateur(aCommutateur) >= 0; }

bool TLigneDeCommande::ValeurParam(const QString& aCommutateur, QString& aValeur) {
  const int32_t position = PositionCommutateur(aCommutateur);
  if (position < 0) return false;
  // After a switch in last place, position + 1 exceeds ParamCount() and ParamStr gives the empty
  // string.
  aValeur = ParamStr(position + 1);
  return true;
}

KS_CLASSE_DEFINIE(TLigneDeCommande)

}  // namespace ks
