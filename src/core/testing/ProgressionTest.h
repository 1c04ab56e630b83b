// A progress display for tests: it keeps what it is told (text, value,
// bounds, shown or not) and counts the steps reported.
// Only tests include this folder.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/Progression.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks::test {

class TProgressionTest : public TObjetInterfacable, public virtual IProgression {
  KS_CLASSE(TProgressionTest, TObjetInterfacable)
  KS_INTERFACES(IProgression)
 public:
  TProgressionTest() : TObjetInterfacable(true) {}

  bool GetInterrompu() override { return false; }
  void ChangeTitre(const QString& ATexte) override { Titre = ATexte; }
  void SetTexteInfoProgression(const QString& ATexte) override { Texte = ATexte; }
  uint32_t GetValeur() override { return Valeur; }
  void SetValeur(uint32_t AValeur) override { Valeur = AValeur; }
  uint32_t GetValeurMin() override { return Min; }
  void SetValeurMin(uint32_t AValeur) override { Min = AValeur; }
  uint32_t GetValeurMax() override { return Max; }
  void SetValeurMax(uint32_t AValeur) override { Max = AValeur; }
  void Progresser(uint32_t APas) override { Valeur += APas; }
  void SetOptions(uint8_t) override {}
  uint8_t GetOptions() override { return 0; }
  bool GetVisible() override { return Visible; }
  void Afficher() override { Visible = true; }
  void Masquer() override { Visible = false; }

  QString Titre;
  QString Texte;
  uint32_t Valeur = 0;
  uint32_t Min = 0;
  uint32_t Max = 0;
  bool Visible = false;
};

}  // namespace ks::test
