// The one way a service makes a row the default of its table (a Boolean
// flag that one row at most holds): the flag is cleared on every other row
// that holds it, then set on the row. With no default yet, nothing is
// cleared and the row still becomes the default; a row that already is
// the default is not written again. A number that designates no row raises
// EExceptionArticleInexistant before anything is written.
//
// Threads: the main thread. Inside the caller's transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "database/xi/XiClientServeur.h"
#include "model/tables/ChampsTables.h"

namespace ks {

template <class T>
void DefinirArticleParDefaut(TXiClientServeur<T>& ATable, uint32_t ANumero, Boolean T::*AChamp) {
  ATable.ControlerArticleExiste(ANumero);
  std::vector<uint32_t> autres;
  for (const uint32_t n : ATable.Numeros())
    if (n != ANumero && bool(ATable.Lire(n).*AChamp)) autres.push_back(n);
  for (const uint32_t n : autres) {
    T r = ATable.Lire(n);
    r.*AChamp = false;
    ATable.ModifierArticle(n, r);
  }
  if (bool(ATable.Lire(ANumero).*AChamp)) return;
  T r = ATable.Lire(ANumero);
  r.*AChamp = true;
  ATable.ModifierArticle(ANumero, r);
}

}  // namespace ks
