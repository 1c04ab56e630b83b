/*
 * Creates, changes and deletes the rows of two tables of a planning base, roll calls and absence
 * reasons, on behalf of remote callers. The binding arrays tell the base class which parameters
 * carry row numbers, and the constructors pass them on with the table. Single-row methods check
 * the row and then work on the table, while bulk methods give ExecuterOperationTableau a lambda
 * that calls the single-row method. Plain setters of a reason go through Modifier, but raising the
 * default flag goes through DefinirArticleParDefaut, because the other rows must lose it.
 */
#include "services/people/ServicesAppelMotifAbsence.h"

#include <algorithm>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ArticleParDefaut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_MotifAbsence.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// An entry without a table means the service's own, so ANumeroAppel is a roll call number while
// ANumeroCours has to name TL::Cours. The final true marks AAppel as a whole row. ASemaine has no
// entry because it is a week, not a row number.
constexpr LP LiaisonsAppel[] = {
    {"CreerSurModele", "AAppel", TL::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCours", TL::Cours},
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroAppel"},
    {"SupprimerTableau", "ATableauAppels.Elements"},
};

// A method with two row numbers needs two entries: in ModifierLettreTypeEleve the reason falls
// back to the service's own table, and the template names TL::LettreType. Open arrays are bound
// through their elements, hence the suffix.
constexpr LP LiaisonsMotifAbsence[] = {
    {"CreerSurModele", "AMotifAbsence", TL::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroMotifAbsence"},
    {"ModifierCouleur", "ANumeroMotifAbsence"},
    {"ModifierTableauCouleur", "ATableauMotifsAbsence.Elements"},
    {"ModifierParDefaut", "ANumeroMotifAbsence"},
    {"ModifierStatut", "ANumeroMotifAbsence"},
    {"ModifierTableauStatut", "ATableauMotifsAbsence.Elements"},
    {"ModifierEstParDefaut", "ANumeroMotifAbsence"},
    {"ModifierLettreTypeEleve", "ANumeroMotifAbsence"},
    {"ModifierLettreTypeEleve", "ANumeroLettreType", TL::LettreType},
    {"ModifierLettreTypeResponsable", "ANumeroMotifAbsence"},
    {"ModifierLettreTypeResponsable", "ANumeroLettreType", TL::LettreType},
    {"ModifierSMSTypeEleve", "ANumeroMotifAbsence"},
    {"ModifierSMSTypeEleve", "ANumeroSMSType", TL::SMSType},
    {"ModifierSMSTypeResponsable", "ANumeroMotifAbsence"},
    {"ModifierSMSTypeResponsable", "ANumeroSMSType", TL::SMSType},
    {"Supprimer", "ANumeroMotifAbsence"},
    {"SupprimerTableau", "ATableauMotifsAbsence.Elements"},
};

// The class to build is fixed by T, so each instantiation is a plain function whose address can be
// registered as a maker.
template <class T>
void Fabriquer(const TypeCreationServiceKS& ACreation) {
  // The new object is not kept here, since the proxy registered for it holds the service.
  Nouveau<T>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- roll calls -----------------------------------------------------------------------------------

TServiceAppel::TServiceAppel(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                             TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiAppel(), IServiceAppel::IID, LiaisonsAppel),
      FAppels(ABaseXiKS->XiAppel()) {}

// Static, so the bindings can be read without building a service.
std::span<const TypeLiaisonParametre> TServiceAppel::LiaisonsDeclarees() { return LiaisonsAppel; }

// The output number is zeroed first, so a call that is refused part-way leaves 0 and not an old
// value.
void TServiceAppel::CreerSurModele(TypeAppel& AAppel, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // The check returns nothing, so it can stop the creation only by raising; it therefore has to
  // come before the row is written.
  BaseXiKS()->XiCours()->ControlerArticleExiste(AAppel.NumeroCours);
  ANumeroCree = FAppels->CreerArticle(AAppel);
}

// Creer(12, 7) takes the table's initial row, sets course 12 and week 7, and stores it; the other
// fields keep their initial values.
void TServiceAppel::Creer(uint32_t ANumeroCours, uint32_t ASemaine, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  BaseXiKS()->XiCours()->ControlerArticleExiste(ANumeroCours);
  TypeAppel appel;
  FAppels->InitialiserNouvelArticle(appel);
  appel.NumeroCours = ANumeroCours;
  appel.Semaine = ASemaine;
  ANumeroCree = FAppels->CreerArticle(appel);
}

void TServiceAppel::Supprimer(uint32_t ANumeroAppel) {
  VerifierArticleSupprimable(FAppels, ANumeroAppel);
  FAppels->SupprimerArticle(ANumeroAppel);
}

// Each number goes through the single Supprimer, so a row deleted in bulk passes the same check as
// one deleted alone.
Ptr<IResultat> TServiceAppel::SupprimerTableau(std::span<const uint32_t> ATableauAppels,
                                               TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FAppels,
                                  ATableauAppels, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    // Supprimer returns nothing, and the lambda answers null to
                                    // say there is no result for this row.
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

// --- absence reasons ----------------------------------------------------------------------------

TServiceMotifAbsence::TServiceMotifAbsence(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                           TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMotifAbsence(), IServiceMotifAbsence::IID,
                          LiaisonsMotifAbsence),
      FMotifs(ABaseXiKS->XiMotifAbsence()) {}

std::span<const TypeLiaisonParametre> TServiceMotifAbsence::LiaisonsDeclarees() { return LiaisonsMotifAbsence; }

// Reads the whole row into a local copy, lets the lambda change it, and writes it back, so fields
// the lambda leaves alone keep their values. ModifierStatut(5, true) reads row 5, sets EstJustifie
// and writes row 5.
template <class F>
void TServiceMotifAbsence::Modifier(uint32_t ANumero, F&& AModifier) {
  // Comes first so that a refused number is neither read nor passed to the lambda.
  VerifierArticleModifiable(FMotifs, ANumero);
  TypeMotifAbsence m;
  FMotifs->LireArticle(ANumero, m);
  AModifier(m);
  FMotifs->ModifierArticle(ANumero, m);
}

// The second argument, true, is what lets 0 pass as no template. Letters and SMS are looked up in
// separate tables, so number 4 names a different template in each.
void TServiceMotifAbsence::ControlerModeles(const TypeMotifAbsence& AMotif) {
  TBaseXiKS* base = BaseXiKS();
  base->XiLettreType()->ControlerArticleExiste(AMotif.LettreTypeEleve, true);
  base->XiLettreType()->ControlerArticleExiste(AMotif.LettreTypeResponsable, true);
  base->XiSMSType()->ControlerArticleExiste(AMotif.SMSTypeEleve, true);
  base->XiSMSType()->ControlerArticleExiste(AMotif.SMSTypeResponsable, true);
}

void TServiceMotifAbsence::CreerSurModele(TypeMotifAbsence& AMotifAbsence, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ControlerModeles(AMotifAbsence);
  // A second default would make the first one's choice silent: the model's
  // flag goes to the new row alone.
  const bool parDefaut = bool(AMotifAbsence.EstParDefaut);
  // The flag is cleared on a copy, which leaves the caller's row as it was given.
  TypeMotifAbsence motif = AMotifAbsence;
  motif.EstParDefaut = false;
  const uint32_t cree = FMotifs->CreerArticle(motif);
  // With reason 3 as the default and a flagged model, new row 9 is first stored without the flag;
  // this call then sets it on 9 and clears it on 3. At no point do two rows hold it.
  if (parDefaut) DefinirArticleParDefaut(*FMotifs, cree, &TypeMotifAbsence::EstParDefaut);
  // Published last: if moving the default raises, the caller still sees 0.
  ANumeroCree = cree;
}

// Only the label comes from the caller; everything else is what InitialiserNouvelArticle puts in
// the row.
void TServiceMotifAbsence::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeMotifAbsence motif;
  FMotifs->InitialiserNouvelArticle(motif);
  motif.Libelle = ALibelle;
  ANumeroCree = FMotifs->CreerArticle(motif);
}

void TServiceMotifAbsence::ModifierLibelle(uint32_t ANumeroMotifAbsence, const QString& ALibelle) {
  // Capturing by reference is sound because Modifier runs the lambda before it returns.
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.Libelle = ALibelle; });
}

void TServiceMotifAbsence::ModifierCouleur(uint32_t ANumeroMotifAbsence, TColor ACouleur) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.Couleur = ACouleur; });
}

Ptr<IResultat> TServiceMotifAbsence::ModifierTableauCouleur(std::span<const uint32_t> ATableauMotifsAbsence,
                                                            TColor ACouleur, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FMotifs,
                                  ATableauMotifsAbsence, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    ModifierCouleur(n, ACouleur);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceMotifAbsence::ModifierParDefaut(uint32_t ANumeroMotifAbsence) {
  // An unknown number must stop here, before it is compared with the current default or given the
  // flag.
  FMotifs->ControlerArticleExiste(ANumeroMotifAbsence);
  if (FMotifs->NumeroMotifParDefaut() == ANumeroMotifAbsence)
    return Nouveau<TResultatBaseAffectationMotifAbsenceParDefaut>();
  // The others' flags cleared, this one set; a table without a default gets one.
  DefinirArticleParDefaut(*FMotifs, ANumeroMotifAbsence, &TypeMotifAbsence::EstParDefaut);
  // Null tells the caller that the default has moved, as opposed to the result object above.
  return nullptr;
}

void TServiceMotifAbsence::ModifierStatut(uint32_t ANumeroMotifAbsence, bool AEstJustifie) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.EstJustifie = AEstJustifie; });
}

Ptr<IResultat> TServiceMotifAbsence::ModifierTableauStatut(std::span<const uint32_t> ATableauMotifsAbsence,
                                                           bool AEstJustifie, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FMotifs,
                                  ATableauMotifsAbsence, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    ModifierStatut(n, AEstJustifie);
                                    return nullptr;
                                  });
}

void TServiceMotifAbsence::ModifierEstParDefaut(uint32_t ANumeroMotifAbsence, bool AEstParDefaut) {
  // Needed for the true branch, which does not pass through Modifier and its check.
  VerifierArticleModifiable(FMotifs, ANumeroMotifAbsence);
  if (AEstParDefaut) {
    DefinirArticleParDefaut(*FMotifs, ANumeroMotifAbsence, &TypeMotifAbsence::EstParDefaut);
    return;
  }
  // Only this row is written, so clearing the current default leaves the table without one.
  Modifier(ANumeroMotifAbsence, [](TypeMotifAbsence& m) { m.EstParDefaut = false; });
}

// The student's and the guardian's templates are separate fields, for letters as for SMS; each of
// these four setters changes one and keeps the other three.
void TServiceMotifAbsence::ModifierLettreTypeEleve(uint32_t ANumeroMotifAbsence, uint32_t ANumeroLettreType) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.LettreTypeEleve = ANumeroLettreType; });
}

void TServiceMotifAbsence::ModifierLettreTypeResponsable(uint32_t ANumeroMotifAbsence, uint32_t ANumeroLettreType) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.LettreTypeResponsable = ANumeroLettreType; });
}

void TServiceMotifAbsence::ModifierSMSTypeEleve(uint32_t ANumeroMotifAbsence, uint32_t ANumeroSMSType) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.SMSTypeEleve = ANumeroSMSType; });
}

void TServiceMotifAbsence::ModifierSMSTypeResponsable(uint32_t ANumeroMotifAbsence, uint32_t ANumeroSMSType) {
  Modifier(ANumeroMotifAbsence, [&](TypeMotifAbsence& m) { m.SMSTypeResponsable = ANumeroSMSType; });
}

void TServiceMotifAbsence::Supprimer(uint32_t ANumeroMotifAbsence) {
  VerifierArticleSupprimable(FMotifs, ANumeroMotifAbsence);
  FMotifs->SupprimerArticle(ANumeroMotifAbsence);
}

Ptr<IResultat> TServiceMotifAbsence::SupprimerTableau(std::span<const uint32_t> ATableauMotifsAbsence,
                                                      TypeOptionOperationTableau AOption) {
  // The default reason is left out of the loop: neither deleted nor counted.
  const uint32_t parDefaut = FMotifs->NumeroMotifParDefaut();
  std::vector<uint32_t> autres;
  autres.reserve(ATableauMotifsAbsence.size());
  // A zero is kept even when it equals parDefaut, so that it reaches the bulk operation instead of
  // vanishing as if it were the default. With default 4, the input 4, 7, 0 becomes 7, 0.
  for (const uint32_t n : ATableauMotifsAbsence)
    if (n != parDefaut || n == 0) autres.push_back(n);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FMotifs,
                                  autres, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

// The strings are the keys of the creation table; the withdrawal below must use the same spelling.
void EnregistrerServicesAppelMotifAbsence() {
  EnregistrerFabriqueServiceKS("TServiceAppel", &Fabriquer<TServiceAppel>);
  EnregistrerFabriqueServiceKS("TServiceMotifAbsence", &Fabriquer<TServiceMotifAbsence>);
}

// Withdraws in the reverse order of registration.
void RetirerServicesAppelMotifAbsence() {
  RetirerFabriqueServiceKS("TServiceMotifAbsence");
  RetirerFabriqueServiceKS("TServiceAppel");
}

// Each class declared with KS_CLASSE_DECLAREE in the header has its definition here.
KS_CLASSE_DEFINIE(TServiceAppel)
KS_CLASSE_DEFINIE(TServiceMotifAbsence)

}  // namespace ks
