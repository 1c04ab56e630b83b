// A progress display for tests: it keeps what it is told (text, value,
// bounds, shown or not) and counts the steps reported; and a maker of them
// that keeps the last one made and its mode.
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

// Makes test progress displays and keeps the last, with the mode it was asked for.
class TInstanciateurProgressionTest : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurProgressionTest, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurProgressionTest() : TObjetInterfacable(true) {}
  Ptr<IProgression> CreerProgression(const QString& ATitre, int32_t AMode) override {
    Derniere = Nouveau<TProgressionTest>();
    Derniere->Titre = ATitre;
    Mode = AMode;
    return Derniere;
  }
  Ptr<TProgressionTest> Derniere;
  int32_t Mode = 0;
};

}  // namespace ks::test
