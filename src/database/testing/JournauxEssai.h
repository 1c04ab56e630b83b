// Event journals for tests of the database library: every event written is
// kept as "category | priority | title | detail".
// Only tests include this folder.
#pragma once

#include <QStringList>

#include "core/diagnostics/Journaux.h"

namespace ks::essai {

// Appends each written event to one public in-memory list that a test reads back directly.
// Declaring categories, setting levels and activating journals do nothing, so none of them filters
// what is recorded.
class TJournauxEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
  KS_CLASSE(TJournauxEssai, TObjetInterfacable)
  KS_INTERFACES(IJournauxEvenements)
 public:
  TJournauxEssai() : TObjetInterfacable(true) {}
  // In call order, duplicates kept; nothing here empties it, so a test reusing the object clears
  // it itself.
  QStringList Evenements;
  void CreerJournauxParDefaut() override {}
  void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t) override {
    // The separators stay when a field is empty: "A", "B", "C" and an empty detail give "A | B | C
    // | ". The trailing integer argument is not recorded.
    Evenements << QStringList{ACategorie, APriorite, ATitre, ADetail}.join(" | ");
  }
  void DeclarerCategorieJournaux(const QString&, const QString&, const QString&, int32_t, bool, uint32_t,
                                 uint32_t) override {}
  void SetNiveauActivationJournaux(const QString&, uint32_t) override {}
  void ActiverJournal(TypeGenreJournalEvenement, bool) override {}
  // Null for every kind, as is FluxJournal: events can be read only from Evenements.
  Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement) override { return {}; }
  QString NomFichierJournal(TypeGenreJournalEvenement) override { return {}; }
  TStream* FluxJournal(TypeGenreJournalEvenement) override { return nullptr; }
  void AfficherJournal(TypeGenreJournalEvenement) override {}
};

}  // namespace ks::essai
