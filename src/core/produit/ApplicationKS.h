// The product's application class: every mode of the product derives from
// TApplicationKS. On top of the common layers it publishes the event
// journals with the product's categories, gives the main window's title,
// makes desktop shortcuts to the program, and stops the application on a
// critical error.
//
// Registrations: IJournauxEvenements (Initialize); Finalize removes
// IJournauxEvenements, then the common layers' registrations.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/ApplicationCommune.h"
#include "core/application/UtilitairesProcessus.h"

namespace ks {

struct IJournauxEvenements;

// The categories the product declares in its journals: key, display name and
// message number, in the order of their declaration.
struct TypeCategorieJournalProduit {
  const char* Cle;
  const char* Nom;
  int32_t NumeroMessage;
};
inline constexpr TypeCategorieJournalProduit CategoriesJournalProduit[] = {
    {"Application", "Application", 10}, {"Base", "Base de données", 2}, {"Archivage", "Archivage", 3},
    {"Sauvegarde", "Sauvegarde", 4},    {"Import", "Import", 7},        {"Export", "Export", 8},
    {"Sécurité", "Sécurité", 9},
};

class TApplicationKS : public TApplicationCommuneGraphique {
  KS_CLASSE_DECLAREE(TApplicationKS, TApplicationCommuneGraphique)
 public:
  using TApplicationCommuneGraphique::TApplicationCommuneGraphique;

  // Inherited, then registers the journals (CreerJournaux) under
  // IJournauxEvenements and sets the application's registry branch from the
  // application information.
  void Initialize() override;
  // Inherited, then creates the default journals (the HTML file and the
  // system log) and declares the product's categories in them, in order
  // (empty description, mandatory, maximum level 1, activation level 1).
  void LancerApplication() override;
  // Removes IJournauxEvenements, then inherited.
  void Finalize() override;

  // A shortcut to a data server or a secondary server: ECR_EchecCreation at
  // this level (the launcher makes them).
  virtual TypeRetourCreationRaccourci CreerRaccourciServeurDonnees(uint32_t ANumeroServeurDonnees);
  virtual TypeRetourCreationRaccourci CreerRaccourciServeurSecondaire(uint32_t ANumeroServeurSecondaire);
  // The main window's title: the program's version with four numbers, the
  // product name and the kind's word, then " - Lancé à distance" when the
  // program was started from a remote disk and " - Lancé à distance *" when
  // it runs from one now (both may appear, in this order).
  virtual QString StrTitreApplicationKS();

  // The application object as a TApplicationKS; raises as
  // TInstanceApplicationQuarn::GetApplicationQuarn does, and EInvalidCast
  // when it is not one.
  static TApplicationKS* GetApplicationKS();

 protected:
  // The journals Initialize registers (tests give their own system log).
  virtual Ptr<IJournauxEvenements> CreerJournaux();
};

// A desktop shortcut to this program, with AArguments and ADescription.
TypeRetourCreationRaccourci CreerRaccourciBureau(const QString& ANom, const QString& ADescription,
                                                 const QString& AArguments);

// Shows AMessage (when not empty) as an information titled ATitre, journals
// the stop in the category "Application" (when the journals are registered),
// then asks the application to terminate; it terminates also when showing or
// journalling fails.
void AfficherErreurCritiqueEtTerminerApplication(const QString& ATitre, const QString& AMessage);

}  // namespace ks
