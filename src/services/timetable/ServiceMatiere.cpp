/*
 * Creates, edits and deletes subjects through the base's subject table, behind the checks a
 * caller's rights and values must pass. Single setters check the right, then the value, and hand a
 * small lambda to ModifierLigne, which does the read and the write. Bulk forms go through
 * ModifierTableau, which checks option and right once and runs a step per element; such steps call
 * helpers that do not check the right again. Deletion works the same way around
 * SupprimerSansDroit, which detaches the subject through other services before removing its row.
 * Refusals leave as exceptions, and it is those exceptions that let an open transaction be
 * abandoned.
 */
#include "services/timetable/ServiceMatiere.h"

#include <set>
#include <utility>

#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_IncompatibiliteMatieres.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/services/SuppressionArticles.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;
using O = TypeOptionOperationTableau;

// Ties a method, by name, to the parameter that carries record numbers. The strings must match the
// method and parameter names of the interface exactly. The ".Elements" suffix marks a parameter
// that is an array of numbers. A method with two such parameters has two rows: ModifierProprio
// lists the subject and, with an explicit table type, the user copy. A new method taking a record
// number needs its row here.
constexpr TypeLiaisonParametre LiaisonsMatiere[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierChampsImportation", "ANumeroMatiere"},
    {"ModifierCode", "ANumeroMatiere"},
    {"ModifierLibelle", "ANumeroMatiere"},
    {"ModifierNomComplet", "ANumeroMatiere"},
    {"ModifierIdentifiant", "ANumeroMatiere"},
    {"ModifierCoeff", "ANumeroMatiere"},
    {"ModifierMHJDuTableau", "ATableauMatieres.Elements"},
    {"ModifierMHHDuTableau", "ATableauMatieres.Elements"},
    {"ModifierMaxHeuresJour", "ANumeroMatiere"},
    {"ModifierMaxHeuresHebdo", "ANumeroMatiere"},
    {"ModifierCouleur", "ANumeroMatiere"},
    {"ModifierCouleurTableau", "ATableauMatieres.Elements"},
    {"ModifierPublication", "ANumeroMatiere"},
    {"ModifierPublicationTableau", "ATableauMatieres.Elements"},
    {"ModifierNonImprimable", "ANumeroMatiere"},
    {"ModifierProprio", "ANumeroMatiere"},
    {"ModifierProprio", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"ModifierProprioTableau", "ATableauMatieres.Elements"},
    {"ModifierProprioTableau", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"EffacerIdentifiantTableau", "ATableauMatieres.Elements"},
    {"Supprimer", "ANumeroMatiere"},
    {"SupprimerTableau", "ATableauMatieres.Elements"},
};

// Nothing is kept of the new object here; its registration rests on the constructor, which
// receives the proxy list.
void FabriquerServiceMatiere(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMatiere>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Raises a result of class R as an exception. The function is marked noreturn, so Declencher has
// to throw: coming back from it would be undefined behaviour, and callers place no return after
// it.
template <class R>
[[noreturn]] void LeverMatiere() {
  Nouveau<R>()->CreerException()->Declencher();
}

}  // namespace

// ABaseXiKS is dereferenced to fetch the subject table, so it cannot be null. The base class
// receives the same binding table that LiaisonsDeclarees exposes.
TServiceMatiere::TServiceMatiere(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMatiere(), IServiceMatiere::IID,
                          LiaisonsMatiere) {}

// Static, so the bindings can be read without building a service.
std::span<const TypeLiaisonParametre> TServiceMatiere::LiaisonsDeclarees() { return LiaisonsMatiere; }

// AModifier receives a local copy of the row and returns whether to write it; returning false
// leaves the table untouched. The right is not checked here, so each caller must have done it,
// either directly or through ModifierTableau.
template <class F>
void TServiceMatiere::ModifierLigne(uint32_t ANumeroMatiere, F&& AModifier) {
  TXiMatiere& matieres = *BaseXiKS()->XiMatiere();
  VerifierArticleModifiable(&matieres, ANumeroMatiere);
  TypeMatiere matiere = matieres.Lire(ANumeroMatiere);
  // The table can still refuse the write: giving a subject the code and label that another one
  // already has raises TResultatBaseModificationImpossible.
  if (AModifier(matiere)) matieres.ModifierArticle(ANumeroMatiere, matiere);
}

// AEtape signals failure only by throwing, since its return value is not used. It must not check
// the right itself, and what it raises is handled by ExecuterOperationTableau according to
// AOption.
template <class F>
Ptr<IResultat> TServiceMatiere::ModifierTableau(std::span<const uint32_t> ATableau, TypeOptionOperationTableau AOption,
                                                F&& AEtape) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierMatiere);
  // No transaction of its own: under OOT_AnnulerSiErreur the call's undoes
  // the elements already changed.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiMatiere(), ATableau, AOption,
                                  [&](uint32_t AMatiere) -> Ptr<IResultat> {
                                    AEtape(AMatiere);
                                    // A null result stands for success; a failed element never
                                    // gets this far.
                                    return nullptr;
                                  });
}

// Without time parameters the bound is 0, so VerifierMaxHeures then accepts 0 alone.
// PlacesParSemaine behaves the same way.
int32_t TServiceMatiere::PlacesParJour() {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  return temps ? temps->GetPlacesParJour() : 0;
}

int32_t TServiceMatiere::PlacesParSemaine() {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  return temps ? temps->GetNbPlacesSemaine() : 0;
}

// Both ends are accepted. With 40 places in a day, 0 and 40 pass while -1 and 41 are refused.
void TServiceMatiere::VerifierMaxHeures(int32_t AValeur, int32_t ABorne) {
  if (AValeur < 0 || AValeur > ABorne) LeverMatiere<TResultatBaseModificationElementImpossible>();
}

// Everything that can be checked from the arguments alone is checked before the transaction opens,
// so a bad label or colour touches no table.
void TServiceMatiere::Creer(const QString& ACode, const QString& ALibelle, const TColor& ACouleur,
                            uint32_t& ANumeroCree) {
  // Cleared first and set only after the transaction has ended, so a caller whose creation failed
  // reads 0 and not the number of a row that was taken back.
  ANumeroCree = 0;
  Exiger(Droit::CreerMatiere);
  // The cut comes before the checks and the comparison below, so they see what will be stored. The
  // code "ABCDEFGHIJKLMNOPQRST" (20 characters) is kept as "ABCDEFGHIJKLMNOP" (16).
  const QString code = ACode.left(cLongueurCodeMatiere), libelle = ALibelle.left(cLongueurLibelleMatiere);
  VerifierLibelleSaisi(libelle);
  VerifierCouleurSaisie(ACouleur);
  TXiMatiere& matieres = *BaseXiKS()->XiMatiere();
  // The subject and its incompatibility with itself, or nothing.
  TTransactionService transaction(*this);
  TypeMatiere matiere;
  // Fills the row with the table's defaults before the three given fields are set; the other
  // fields keep those defaults, for example a new subject starts out published.
  matieres.InitialiserNouvelArticle(matiere);
  matiere.CodeMatiere = code;
  matiere.Libelle = libelle;
  matiere.CouleurMatiere = ACouleur;
  const uint32_t cree = matieres.CreerArticle(matiere);
  // Both reserved labels are shorter than 30 characters, so the cut above cannot stop them from
  // matching. For any other label the pair (cree, cree) is created, and a failure there takes the
  // new subject back too.
  if (libelle != LibelleReservationDeSalles() && libelle != LibelleMatiereAPreciser()) {
    uint32_t incompatibilite = 0;
    ServiceRequis<IServiceIncompatibiliteMatieres>(ListeProxies())->Creer(cree, cree, incompatibilite);
  }
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// Six fields go into a single write, so a refused text leaves all of them as they were. Nothing is
// cut here: a 20-character code stays at 20, where ModifierCode would keep 16.
void TServiceMatiere::ModifierChampsImportation(uint32_t ANumeroMatiere, const QString& ACode,
                                                const QString& ALibelle, const QString& ALibelleLong,
                                                int32_t AMaxHeuresJour, int32_t AMaxHeuresHebdo,
                                                const QString& AIdentifiant) {
  Exiger(Droit::ModifierMatiere);
  VerifierTexteSaisi(ACode);
  VerifierLibelleSaisi(ALibelle);
  VerifierTexteSaisi(ALibelleLong);
  VerifierTexteSaisi(AIdentifiant);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.CodeMatiere = ACode;
    AMatiere.Libelle = ALibelle;
    AMatiere.NomComplet = ALibelleLong;
    AMatiere.MaxHeuresJour = AMaxHeuresJour;
    AMatiere.MaxHeuresHebdo = AMaxHeuresHebdo;
    AMatiere.Identifiant = AIdentifiant;
    return true;
  });
}

// An empty code is accepted, as no text check is made; only the length is limited.
void TServiceMatiere::ModifierCode(uint32_t ANumeroMatiere, const QString& ACode) {
  Exiger(Droit::ModifierMatiere);
  const QString code = ACode.left(cLongueurCodeMatiere);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    // The comparison uses the cut code. A 20-character code stored by the import therefore differs
    // from its own first 16 characters, and sending it again through this setter writes the
    // shorter form.
    if (AMatiere.CodeMatiere == code) return false;
    AMatiere.CodeMatiere = code;
    return true;
  });
}

void TServiceMatiere::ModifierLibelle(uint32_t ANumeroMatiere, const QString& ALibelle) {
  Exiger(Droit::ModifierMatiere);
  // Cut first, then checked and compared: a 35-character label whose first 30 match the stored
  // label writes nothing.
  const QString libelle = ALibelle.left(cLongueurLibelleMatiere);
  VerifierLibelleSaisi(libelle);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    if (AMatiere.Libelle == libelle) return false;
    AMatiere.Libelle = libelle;
    return true;
  });
}

void TServiceMatiere::ModifierNomComplet(uint32_t ANumeroMatiere, const QString& ANomComplet) {
  Exiger(Droit::ModifierMatiere);
  VerifierTexteSaisi(ANomComplet);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    if (AMatiere.NomComplet == ANomComplet) return false;
    AMatiere.NomComplet = ANomComplet;
    return true;
  });
}

void TServiceMatiere::ModifierIdentifiant(uint32_t ANumeroMatiere, const QString& AIdentifiant) {
  Exiger(Droit::ModifierMatiere);
  ModifierIdentifiantSansDroit(ANumeroMatiere, AIdentifiant);
}

// Shared by the single setter and the bulk clearing, both of which have checked the right
// beforehand. It does not use ModifierLigne because the search for duplicates sits between the
// modifiable check and the read.
void TServiceMatiere::ModifierIdentifiantSansDroit(uint32_t ANumeroMatiere, const QString& AIdentifiant) {
  VerifierTexteSaisi(AIdentifiant);
  TXiMatiere& matieres = *BaseXiKS()->XiMatiere();
  VerifierArticleModifiable(&matieres, ANumeroMatiere);
  // Any number of subjects may have no identifier, so an empty one skips the search. The subject's
  // own number is passed over, so sending "X1" again to the subject that already holds it
  // succeeds, while sending it to another is refused.
  if (!AIdentifiant.isEmpty())
    for (const uint32_t autre : matieres.IdentsParIdentifiant(AIdentifiant))
      if (autre != ANumeroMatiere) LeverMatiere<TResultatBaseIdentifiantDejaAffecte>();
  TypeMatiere matiere = matieres.Lire(ANumeroMatiere);
  matiere.Identifiant = AIdentifiant;
  matieres.ModifierArticle(ANumeroMatiere, matiere);
}

void TServiceMatiere::ModifierCoeff(uint32_t ANumeroMatiere, uint32_t ACoeff) {
  Exiger(Droit::ModifierMatiere);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.CoeffCCCA = ACoeff;
    return true;
  });
}

void TServiceMatiere::ModifierMaxHeuresJour(uint32_t ANumeroMatiere, int32_t AMaxHeuresJour) {
  Exiger(Droit::ModifierMatiere);
  // The bound is tested before the subject is looked at: for the missing subject 9999 and the
  // value -1, the caller is told about the limit and not about the subject.
  VerifierMaxHeures(AMaxHeuresJour, PlacesParJour());
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.MaxHeuresJour = AMaxHeuresJour;
    return true;
  });
}

void TServiceMatiere::ModifierMaxHeuresHebdo(uint32_t ANumeroMatiere, int32_t AMaxHeuresHebdo) {
  Exiger(Droit::ModifierMatiere);
  VerifierMaxHeures(AMaxHeuresHebdo, PlacesParSemaine());
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.MaxHeuresHebdo = AMaxHeuresHebdo;
    return true;
  });
}

Ptr<IResultat> TServiceMatiere::ModifierMHJDuTableau(std::span<const uint32_t> ATableauMatieres, int32_t AMaxHeuresJour,
                                                     TypeOptionOperationTableau AOption) {
  return ModifierTableau(ATableauMatieres, AOption, [&](uint32_t AMatiere) {
    // Tested inside the step, not before the loop, so a value out of bounds counts as a failure of
    // each element. Under OOT_ContinuerSiErreur the call then returns an error result instead of
    // throwing.
    VerifierMaxHeures(AMaxHeuresJour, PlacesParJour());
    ModifierLigne(AMatiere, [&](TypeMatiere& m) {
      m.MaxHeuresJour = AMaxHeuresJour;
      return true;
    });
  });
}

Ptr<IResultat> TServiceMatiere::ModifierMHHDuTableau(std::span<const uint32_t> ATableauMatieres,
                                                     int32_t AMaxHeuresHebdo, TypeOptionOperationTableau AOption) {
  return ModifierTableau(ATableauMatieres, AOption, [&](uint32_t AMatiere) {
    VerifierMaxHeures(AMaxHeuresHebdo, PlacesParSemaine());
    ModifierLigne(AMatiere, [&](TypeMatiere& m) {
      m.MaxHeuresHebdo = AMaxHeuresHebdo;
      return true;
    });
  });
}

void TServiceMatiere::ModifierCouleur(uint32_t ANumeroMatiere, TColor ACouleur) {
  Exiger(Droit::ModifierMatiere);
  VerifierCouleurSaisie(ACouleur);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.CouleurMatiere = ACouleur;
    return true;
  });
}

Ptr<IResultat> TServiceMatiere::ModifierCouleurTableau(std::span<const uint32_t> ATableauMatieres, TColor ACouleur,
                                                       TypeOptionOperationTableau AOption) {
  // A colour out of bounds is refused whole, before the loop.
  VerifierOptionOperationTableau(AOption);
  // ModifierTableau repeats the option and right checks. They are made here as well so that the
  // colour check comes after them; otherwise a caller without the right would be told about the
  // colour first.
  Exiger(Droit::ModifierMatiere);
  VerifierCouleurSaisie(ACouleur);
  return ModifierTableau(ATableauMatieres, AOption, [&](uint32_t AMatiere) {
    ModifierLigne(AMatiere, [&](TypeMatiere& m) {
      m.CouleurMatiere = ACouleur;
      return true;
    });
  });
}

void TServiceMatiere::ModifierPublication(uint32_t ANumeroMatiere, bool AEstPublie) {
  Exiger(Droit::ModifierMatiere);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.EstPublie = AEstPublie;
    return true;
  });
}

Ptr<IResultat> TServiceMatiere::ModifierPublicationTableau(std::span<const uint32_t> ATableauMatieres, bool AEstPublie,
                                                           TypeOptionOperationTableau AOption) {
  return ModifierTableau(ATableauMatieres, AOption, [&](uint32_t AMatiere) {
    ModifierLigne(AMatiere, [&](TypeMatiere& m) {
      m.EstPublie = AEstPublie;
      return true;
    });
  });
}

void TServiceMatiere::ModifierNonImprimable(uint32_t ANumeroMatiere, bool ANonImprimable) {
  Exiger(Droit::ModifierMatiere);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.NonImprimable = ANonImprimable;
    return true;
  });
}

void TServiceMatiere::ModifierProprio(uint32_t ANumeroMatiere, uint32_t ANumeroCopieUtilisateur) {
  Exiger(Droit::ModifierMatiere);
  // Zero means no owner and is stored without a lookup; any other number must exist among the user
  // copies.
  if (ANumeroCopieUtilisateur != 0) BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur);
  ModifierLigne(ANumeroMatiere, [&](TypeMatiere& AMatiere) {
    AMatiere.Proprietaire = ANumeroCopieUtilisateur;
    return true;
  });
}

Ptr<IResultat> TServiceMatiere::ModifierProprioTableau(std::span<const uint32_t> ATableauMatieres,
                                                       uint32_t ANumeroCopieUtilisateur,
                                                       TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierMatiere);
  // The owner is the same for the whole array, so a missing one refuses the call before any
  // subject is changed, instead of failing element by element.
  if (ANumeroCopieUtilisateur != 0) BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur);
  return ModifierTableau(ATableauMatieres, AOption, [&](uint32_t AMatiere) {
    ModifierLigne(AMatiere, [&](TypeMatiere& m) {
      m.Proprietaire = ANumeroCopieUtilisateur;
      return true;
    });
  });
}

// Passes an empty text, which skips the duplicate search, so the elements cannot conflict with one
// another.
Ptr<IResultat> TServiceMatiere::EffacerIdentifiantTableau(std::span<const uint32_t> ATableauMatieres,
                                                          TypeOptionOperationTableau AOption) {
  return ModifierTableau(ATableauMatieres, AOption,
                         [&](uint32_t AMatiere) { ModifierIdentifiantSansDroit(AMatiere, QString()); });
}

// Returns null on success; a refusal arrives as an exception, not as a result.
Ptr<IResultat> TServiceMatiere::Supprimer(uint32_t ANumeroMatiere) {
  Exiger(Droit::SupprimerMatiere);
  SupprimerSansDroit(ANumeroMatiere);
  return nullptr;
}

// The caller must already have checked the right. Every check made on the subject itself comes
// before the transaction, so a subject still in use is refused without anything being written.
void TServiceMatiere::SupprimerSansDroit(uint32_t ANumeroMatiere) {
  TBaseXiKS& base = *BaseXiKS();
  TXiMatiere& matieres = *base.XiMatiere();
  matieres.ControlerArticleExiste(ANumeroMatiere);
  // What keeps the subject: refused with the places that name it.
  const uint32_t un[] = {ANumeroMatiere};
  const TypeAnalyseSuppression analyse = AnalyserSuppressionArticles(un, matieres);
  // Deletable only if the analysis returns exactly this number. Otherwise its blocking text
  // becomes the child of the refusal, for example "dans des cours" for a subject used by a course.
  if (analyse.ArticlesSupprimables.size() != 1 || analyse.ArticlesSupprimables[0] != ANumeroMatiere) {
    Ptr<IResultat> refus = Nouveau<TResultatBaseSuppressionElementImpossible>();
    refus->AjouterResultat(Nouveau<TErreur>(analyse.MessageBloquants).get());
    refus->CreerException()->Declencher();
  }
  VerifierArticleSupprimable(&matieres, ANumeroMatiere);
  // Every detachment and the row, or nothing.
  TTransactionService transaction(*this);
  // Its programmes lose their associated service.
  std::set<uint32_t> programmes;
  // Several relation rows may name the same programme. The set keeps one of each, in rising order:
  // rows naming 5, 3, 5 give one call for 3, then one for 5. The numbers are gathered before the
  // first call because detaching a programme can remove the rows being walked.
  TXiRelationProgrammeRessource& relationsProgrammes = *base.XiRelationProgrammeRessource();
  for (const uint32_t r : relationsProgrammes.IdentsParMatiere(ANumeroMatiere))
    programmes.insert(relationsProgrammes.Lire(r).NumeroProgramme);
  if (!programmes.empty()) {
    const Ptr<IServiceProgramme> service = ServiceRequis<IServiceProgramme>(ListeProxies());
    for (const uint32_t p : programmes) service->EnleverLeServiceAssocie(p);
  }
  // Its incompatibilities (each row takes its reverse with it).
  const TCardinalDynArray incompatibilites = base.XiRelationMatieres()->IdentsParMatiere1(ANumeroMatiere);
  // A subject created under an ordinary label has at least the row pairing it with itself, so this
  // branch is the usual case. The service answers with a result, which LeverSiErreurHoraire
  // examines: an error has to become an exception here, or the deletion would carry on to
  // Terminer.
  if (!incompatibilites.empty())
    LeverSiErreurHoraire(ServiceRequis<IServiceIncompatibiliteMatieres>(ListeProxies())
                             ->SupprimerTableau(incompatibilites, O::OOT_AnnulerSiErreur));
  // Its curriculum subjects.
  const TCardinalDynArray cursus = base.XiMatiereCursus()->IdentsParMatiere(ANumeroMatiere);
  if (!cursus.empty())
    LeverSiErreurHoraire(
        ServiceRequis<IServiceMatiereCursus>(ListeProxies())->SupprimerTableau(cursus, O::OOT_AnnulerSiErreur));
  // Its family assignments.
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ANumeroMatiere, TypeGenreFamilles::GF_Matieres).empty())
    LeverSiErreurHoraire(ServiceRequis<IServiceFamille>(ListeProxies())
                             ->EnleverSousFamillesAElementDuGenre(TypeGenreFamilles::GF_Matieres, ANumeroMatiere,
                                                                  O::OOT_AnnulerSiErreur));
  // Its links with resources.
  TXiRelationRessourceMatiere& relationsRessources = *base.XiRelationRessourceMatiere();
  // The row numbers are held in a local array because each EnleverMatiere call removes links from
  // the table.
  const TCardinalDynArray ressources = relationsRessources.IdentsParMatiere(ANumeroMatiere);
  if (!ressources.empty()) {
    const Ptr<IServiceRessource> service = ServiceRequis<IServiceRessource>(ListeProxies());
    for (const uint32_t r : ressources) {
      const TypeRelationRessourceMatiere lien = relationsRessources.Lire(r);
      // The service identifies a link by resource, kind of resource and subject, not by row
      // number, hence the read just before.
      service->EnleverMatiere(lien.NumeroRessource, lien.GenreRessource, lien.NumeroMatiere);
    }
  }
  // The row goes last, so the services above still find the subject while they detach it. Leaving
  // before Terminer, at whichever step, restores the detachments already made.
  matieres.SupprimerArticle(ANumeroMatiere);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceMatiere::SupprimerTableau(std::span<const uint32_t> ATableauMatieres,
                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::SupprimerMatiere);
  // No transaction is asked for the whole array, but each element opens its own in
  // SupprimerSansDroit. Under OOT_ContinuerSiErreur, with a free subject and one used by a course,
  // the first is deleted and the second is listed as failed.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiMatiere(), ATableauMatieres, AOption,
                                  [this](uint32_t AMatiere) -> Ptr<IResultat> {
                                    SupprimerSansDroit(AMatiere);
                                    return nullptr;
                                  });
}

// The name is the key under which the maker is registered; RetirerServiceMatiere must use the same
// string to remove it.
void EnregistrerServiceMatiere() { EnregistrerFabriqueServiceKS("TServiceMatiere", &FabriquerServiceMatiere); }
void RetirerServiceMatiere() { RetirerFabriqueServiceKS("TServiceMatiere"); }

KS_CLASSE_DEFINIE(TServiceMatiere)

}  // namespace ks
