/*
 * Binds the article-number parameters of the course service to their tables, records the cancelled
 * weeks of a course, and manages the protections that say who may change it. One constant binding
 * table feeds both the proxy declaration, which attaches a serialiser per row, and
 * LiaisonsDeclarees, which exposes the rows. The four protection methods run their body through
 * ExecuterSurCours and check the right to modify first, then the course's existing protection, and
 * write last. Refusals leave as exceptions, so nothing after a failed check is executed. The
 * factory is registered and withdrawn under one and the same class name.
 */
#include "services/timetable/ServiceCours.h"

#include <QString>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/GroupesBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// Raised by DeclarerSerialisateursArticles with the parameter's name in place of %s, when a
// binding row matches no method at all.
KS_CHAINE_RESSOURCE(ServiceCours, LiaisonSansParametre, "Liaison du service des cours sans paramètre : %s")

namespace {

using TCo = TypeTableCours;
using OpU = TypeOperationUtilisateur;

// The course service's bindings (the article-number parameters of IServiceCours).
constexpr TypeLiaisonCours LiaisonsCours[] = {
    // courses
    {"ANumeroCours", TCo::Cours},
    {"ANumeroCours2", TCo::Cours},
    {"ANumeroCoursDest", TCo::Cours},
    {"ANumeroCoursHorsPlacement", TCo::Cours},
    {"ANumeroCoursDansFraction", TCo::Cours},
    {"ANumeroCoursHorsFraction", TCo::Cours},
    {"ANumeroCoursPermuter1", TCo::Cours},
    {"ANumeroCoursPermuter2", TCo::Cours},
    {"ANumeroCoursPere", TCo::Cours},
    {"ANumeroPere", TCo::Cours},
    {"ANumeroCree", TCo::Cours, "Creer"},
    {"ANumeroCree", TCo::Cours, "CreerPourReservationSalle"},
    {"ANumeroCree", TCo::Cours, "RegrouperCoursSimpleDansCoursPere"},
    {"ATableauCours.Elements", TCo::Cours},
    {"ATableauCoursDest.Elements", TCo::Cours},
    {"ATableauCoursSource.Elements", TCo::Cours},
    {"ATableauCoursDupliques.Elements", TCo::Cours},
    // course-resource relations (the number CreerRelationCours creates is a relation)
    {"ANumeroRelationCours", TCo::RelationCours},
    {"ANumeroAncienRelationCours", TCo::RelationCours},
    {"ANumeroCree", TCo::RelationCours, "CreerRelationCours"},
    // resources
    {"ANumeroRessource", TCo::Ressource},
    {"AListeRessource.Elements", TCo::Ressource},
    {"ANumeroAncienneRessource", TCo::Ressource},
    {"ANumeroNouvellesRessources", TCo::Ressource},
    {"ATableauNouvellesRessources.Elements", TCo::Ressource},
    {"ANumeroGroupe", TCo::Ressource},
    {"ATableauSalles.Elements", TCo::Ressource},
    // the other tables
    {"ANumeroMatiere", TCo::Matiere},
    {"ANumeroSite", TCo::Site},
    {"ATableauSousFamille.Elements", TCo::SousFamille},
    {"ATableauDemandeCrees.Elements", TCo::DemandeReservation},
    {"ANumeroAnnulationCours", TCo::AnnulationCours},
    {"ANumeroMotifAnnulation", TCo::MotifAnnulation},
    {"ANumeroCursus", TCo::Cursus},
    {"ATableauCursusAjoutes.Elements", TCo::Cursus},
    {"ATableauCursusEnleves.Elements", TCo::Cursus},
    {"ANumeroModule", TCo::Module},
    {"AModulesAjoutes.Elements", TCo::Module},
    {"AModulesEnleves.Elements", TCo::Module},
    {"ANumeroModeleCours", TCo::ModeleCours},
    {"ANumeroPonderation", TCo::Ponderation},
    {"ANumeroTypologie", TCo::TypologieCours},
    {"ANumeroRegroupementCours", TCo::RegroupementCours},
    {"ANumeroProtectionCours", TCo::ProtectionCours},
    {"ANumeroCopieUtilisateur", TCo::CopieUtilisateur},
    // by kind
    {"ANumeroDemandeur", TCo::ParDemandeur, "CreerPourReservationSalle"},
    {"ANumeroAdministre", TCo::ParAdministre, "CreerProtection"},
};

// The class of each table of TypeTableCours (the rows by kind excepted).
const char* const ClassesTablesCours[] = {
    "TXiCours",           "TXiRelationCours",      "TXiRessource",       "TXiMatiere",         "TXiSite",
    "TXiSousFamille",     "TXiDemandeReservation", "TXiAnnulationCours", "TXiMotifAnnulation", "TXiCursus",
    "TXiModule",          "TXiModeleCours",        "TXiPonderation",     "TXiTypologieCours",  "TXiRegroupementCours",
    "TXiProtectionCours", "TXiCopieUtilisateur",
};

// Turns a result object into its exception and raises it. Declared noreturn, so callers such as
// CreerProtection need no return after it, and Declencher must never come back.
[[noreturn]] void LeverResultatCours(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

// A grant that would change nothing: counted among the successes of a bulk caller.
[[noreturn]] void AbandonnerSansErreur() { LeverResultatCours(Nouveau<TResultatBaseAnnulationTraitementSansErreur>()); }

// Matches the signature the service registry expects: it returns nothing, and the new service
// receives the proxy list, the net base and the data base through its constructor.
void FabriquerServiceCours(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCours>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceCours::TServiceCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceDonnee(AListeProxies, ANetBase, ABaseXiKS) {}

// Gives a view on the static table itself, not a copy; the rows are constexpr, so the span stays
// valid for the whole run.
std::span<const TypeLiaisonCours> TServiceCours::LiaisonsDeclarees() { return LiaisonsCours; }

// Finds the table object by class name, so that the binding rows can stay constant data with no
// pointer to a particular base.
TXiClientServeur_* TServiceCours::TableLiee(TypeTableCours ATable) const {
  // The two rows by kind have no single table, since a second parameter selects it at each call.
  // They have no entry among the class names either, so they must leave before the array is
  // indexed.
  if (ATable == TCo::ParDemandeur || ATable == TCo::ParAdministre) return nullptr;
  // The enumerator's value is the index: the class names must stand in the order of
  // TypeTableCours, and a table added to one has to be added at the same place in the other. A
  // shift would bind numbers to the wrong table.
  return BaseXiKS()->GetTableDeNomClasse(QString::fromLatin1(ClassesTablesCours[std::size_t(ATable)]));
}

TXiClientServeur_* TServiceCours::TableCours() const { return BaseXiKS()->XiCours(); }

void TServiceCours::ControlerCoursExiste(uint32_t ACours) const {
  BaseXiKS()->XiCours()->ControlerArticleExiste(ACours);
}

// Order matters: the description is made from the declaration of IServiceCours, then receives its
// serialisers, and only then is handed to the proxy that gets registered.
void TServiceCours::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceCours::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

// Walks the binding rows and handles three cases: rows whose table depends on a kind parameter,
// rows limited to one method, and rows valid for every method with that parameter. The limit to a
// method is needed where one name has several meanings: ANumeroCree is a course in Creer but a
// relation in CreerRelationCours.
void TServiceCours::DeclarerSerialisateursArticles(IInfoServiceInvocable* ADescription) {
  for (const TypeLiaisonCours& l : LiaisonsCours) {
    const QString parametre = QString::fromLatin1(l.Parametre);
    // Both rows by kind must be caught before TableLiee is called, which would give a null table
    // for them.
    if (l.Table == TCo::ParDemandeur) {
      // ddrProfesseur: a resource; ddrUtilisateur: a user copy.
      SetSerialisateurNumeroEtGenreArticle(ADescription, QString::fromLatin1(l.Methode), parametre,
                                           QStringLiteral("AGenreDemandeur"),
                                           {BaseXiKS()->XiRessource(), BaseXiKS()->XiCopieUtilisateur()});
      continue;
    }
    if (l.Table == TCo::ParAdministre) {
      // Here the candidate tables come from the base's association by kind, taken for the whole
      // TypeGenreAdministre type, rather than from a list written out as for the demandeur.
      SetSerialisateurNumeroEtGenreArticle(ADescription, QString::fromLatin1(l.Methode), parametre,
                                           QStringLiteral("AGenreAdministre"),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreAdministre>()));
      continue;
    }
    TXiClientServeur_* table = TableLiee(l.Table);
    // A row that names its method is bound there alone and skips the count below, which concerns
    // the rows without a method.
    if (l.Methode) {
      SetSerialisateurNumeroArticle(ADescription, QString::fromLatin1(l.Methode), parametre, table);
      continue;
    }
    // Every method that has the parameter; a row that binds nothing is a misspelt name.
    if (LierNumeroDansLesMethodes(ADescription, parametre, table) == 0) throw Exception(Format(ServiceCours_RS_LiaisonSansParametre(), parametre));
  }
}

// Opens the operation in the name of the current author, read from the user copies. The notifier
// is returned by value, so the caller holds it for as long as the operation lasts.
TNotifieurDebutFinOperationCours TServiceCours::OuvrirOperation(TypeOperationUtilisateur AOperation) {
  TypeModifiant auteur;
  BaseXiKS()->XiCopieUtilisateur()->ModifiantCourant(auteur);
  return TOperationUtilisateur::SetOperation(AOperation, *BaseXiKS(), auteur);
}

void TServiceCours::Journaliser(TypeOperationUtilisateur AOperation, uint32_t ACours) {
  JournaliserOperationCours(*BaseXiKS(), AOperation, TypeGenreJournal::Cours, ACours);
}

// Keeps the order and the duplicates of the collected numbers, dropping 0 and courses that no
// longer exist: {0, 5, 9, 5} with course 9 deleted gives {5, 5}. The destination is emptied before
// the source is read, so the two arguments must be different arrays.
void TServiceCours::GarderCoursExistants(const TCardinalDynArray& ACollectes, TCardinalDynArray& ADestination) const {
  ADestination.clear();
  for (const uint32_t cours : ACollectes)
    if (cours != 0 && BaseXiKS()->XiCours()->ArticleExiste(cours)) ADestination.push_back(cours);
}

// Raises the insufficient-rights error when the course is protected against the connected user.
void TServiceCours::ExigerCoursNonProtege(uint32_t ACours) {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // With no user management, or with user number 0, there is nobody to hold the protection
  // against, and the check passes.
  if (!gestion || gestion->NumeroUtilisateurConnecte() == 0) return;
  if (CoursProtegeContreUtilisateurCourant(*BaseXiKS(), ACours)) LeverDroitsInsuffisants();
}

// --- cancellations ---------------------------------------------------------------------

uint32_t TServiceCours::EnregistrerAnnulationCours(uint32_t ACours, const TypeDomaine& ADomaine, uint32_t AMotif) {
  // Copies the course as it stands into a cancellation row, then adds one row per resource
  // concerned. The course itself is not changed here. All the writes share this transaction, and
  // an exception on the way leaves before Terminer is reached.
  TTransactionService transaction(*this);
  // Any one of the three rights is enough; the refusal comes only when the user has none of them.
  if (!Possede(Droit::ModifierCours) && !Possede(Droit::CreerCours) && !Possede(Droit::SupprimerCours))
    LeverDroitsInsuffisants();
  TBaseXiKS& base = *BaseXiKS();
  // Checked before the first write, as is the course by the read that follows.
  base.XiMotifAnnulation()->ControlerArticleExiste(AMotif);
  const TypeCours cours = base.XiCours()->Lire(ACours);  // raises for a missing course
  TypeAnnulationCours annulation;
  base.XiAnnulationCours()->InitialiserNouvelArticle(annulation);
  annulation.NumeroCours = ACours;
  // Only weeks the course really has are cancelled: asked for weeks 3 to 10 on a course held in
  // weeks 5 to 20, the row records 5 to 10.
  annulation.DomaineAnnulation = ADomaine * cours.DomaineCours;
  // From here on the course's values are copied rather than looked up later, so the cancellation
  // keeps them even if the course is moved or modified afterwards.
  annulation.Place = cours.Place;
  annulation.Duree = cours.Duree;
  annulation.NumeroMatiere = cours.NumeroMatiere;
  annulation.NumeroTypologie = cours.NumeroTypologie;
  annulation.NumeroSite = cours.NumeroSite;
  annulation.NumeroPonderationAvantApport = cours.NumeroPonderationAvantApport;
  annulation.NumeroPonderationApresApport = cours.NumeroPonderationApresApport;
  annulation.NumeroPonderationT2 = cours.NumeroPonderationT2;
  annulation.NumeroMotifAnnulation = AMotif;
  annulation.DateAnnulation = Now();
  annulation.Modifiant =
      TypeModifiant{TypeGenreModifiant::dmUtilisateur, base.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant()};
  // Created before the resource rows, because each of them stores this number.
  const uint32_t numero = base.XiAnnulationCours()->CreerArticle(annulation);
  for (const uint32_t lien : base.XiRelationCours()->IdentsParCours(ACours)) {
    const TypeRelationCours relation = base.XiRelationCours()->Lire(lien);
    // A resource may attend only some of the course's weeks. With weeks 5 to 10 cancelled, a
    // relation on weeks 1 to 6 yields 5 to 6, while one on weeks 12 to 20 yields nothing and gets
    // no row.
    const TypeDomaine semaines = annulation.DomaineAnnulation * relation.DomaineRelation;
    if (semaines.EstVide()) continue;
    TypeRelationAnnulationCoursRessource r;
    base.XiRelationAnnulationCoursRessource()->InitialiserNouvelArticle(r);
    r.NumeroAnnulationCours = numero;
    r.NumeroRessource = relation.NumeroRessource;
    r.NumeroOrdre = relation.NumeroOrdre;
    r.DomaineRelation = semaines;
    base.XiRelationAnnulationCoursRessource()->CreerArticle(r);
  }
  transaction.Terminer(nullptr);
  return numero;
}

// --- protections ---------------------------------------------------------------------

bool TServiceCours::ProtectionUtilisateurInutile(uint32_t ANumero) {
  // Tells whether protecting a course for this user would change nothing. The number given is that
  // of the local copy; the supervisor and the profiles are known by the original's number, hence
  // the translation first.
  const uint32_t original = BaseXiKS()->XiCopieUtilisateur()->Lire(ANumero).NoOriginal;
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  IBaseUtilisateurs* utilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  // Without a user base nothing can be proved useless, so the answer is false and the protection
  // gets created. An unreadable profile below is treated the same way.
  if (!utilisateurs) return false;
  // The test against 0 keeps a copy without original from being taken for the supervisor should
  // that number be 0 too.
  if (original != 0 && original == utilisateurs->NumeroSuperviseur()) return true;
  TypeProfilUtilisateur profil;
  if (!utilisateurs->ProfilUtilisateurServeurCourant(original, profil)) return false;
  // An administrator already has access; a user without profile or with a
  // consultation profile here may change no course.
  return profil.AdministrateurServeur || profil.Profil == 0 || profil.Genre == GA_Consult || profil.Genre == GA_Admin;
}

bool TServiceCours::ProtectionGroupeInutile(uint32_t ANumero) {
  // Same question for a group, with one difference: a copy whose original is 0 is declared useless
  // at once, before any user base is consulted.
  const uint32_t original = BaseXiKS()->XiCopieGroupeUtilisateur()->Lire(ANumero).NoOriginal;
  if (original == 0) return true;
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // The group functions are a separate interface that the user base may not offer; a null result
  // then counts as "not known to be useless", like a group whose authorisations cannot be read.
  Ptr<IGroupesBaseUtilisateurs> groupes =
      Supports<IGroupesBaseUtilisateurs>(gestion ? gestion->BaseUtilisateurs() : nullptr);
  uint8_t genre = 0;
  if (!groupes || !groupes->AutorisationsGroupeUtilisateurs(original, genre)) return false;
  // Administrators already have access; a consultation group may change no course.
  return genre == GA_Admin || genre == GA_Consult;
}

// Grants a user or a group a protection on a course. A grant without effect is abandoned through
// an exception of its own kind, distinct from a real refusal, so no row is created and nothing is
// journalised.
void TServiceCours::CreerProtection(uint32_t ANumeroCours, TypeGenreAdministre AGenreAdministre,
                                    uint32_t ANumeroAdministre) {
  ExecuterSurCours(OpU::TO_CoursDroitsAcces, [&] {
    Exiger(Droit::ModifierCours);
    TBaseXiKS& base = *BaseXiKS();
    const TypeCours cours = base.XiCours()->Lire(ANumeroCours);
    // A user shut out by the course's present protection may not add to it, even with the right to
    // modify courses.
    ExigerCoursNonProtege(ANumeroCours);
    // Child courses get no protection row of their own.
    if (cours.ParenteCours == TypeParenteCours::CoursFils) AbandonnerSansErreur();
    if (AGenreAdministre == TypeGenreAdministre::User) {
      if (ProtectionUtilisateurInutile(ANumeroAdministre)) AbandonnerSansErreur();
    } else if (AGenreAdministre == TypeGenreAdministre::Grp) {
      if (ProtectionGroupeInutile(ANumeroAdministre)) AbandonnerSansErreur();
    } else {
      // Only users and groups can be granted a protection; every other kind is a context error.
      LeverResultatCours(Nouveau<TResultatBaseContexteIncorrect>());
    }
    TypeProtectionCours protection;
    base.XiProtectionCours()->InitialiserNouvelArticle(protection);
    protection.NumeroCours = ANumeroCours;
    protection.Administre = TypeAdministre{AGenreAdministre, ANumeroAdministre};
    base.XiProtectionCours()->CreerArticle(protection);
    Journaliser(OpU::TO_CoursDroitsAcces, ANumeroCours);
  });
}

void TServiceCours::SupprimerProtection(uint32_t ANumeroProtectionCours) {
  ExecuterSurCours(OpU::TO_CoursDroitsAcces, [&] {
    Exiger(Droit::ModifierCours);
    TXiProtectionCours& protections = *BaseXiKS()->XiProtectionCours();
    // The caller gives only the protection's number, so its course is read from the row, which has
    // to happen before the row is deleted.
    ExigerCoursNonProtege(protections.Lire(ANumeroProtectionCours).NumeroCours);
    protections.SupprimerArticle(ANumeroProtectionCours);
  });
}

void TServiceCours::SupprimerLesProtections(uint32_t ANumeroCours) {
  ExecuterSurCours(OpU::TO_CoursDroitsAcces, [&] {
    Exiger(Droit::ModifierCours);
    // Explicit because this method never reads the course row itself, unlike CreerProtection and
    // ModifierProtection.
    BaseXiKS()->XiCours()->ControlerArticleExiste(ANumeroCours);
    ExigerCoursNonProtege(ANumeroCours);
    TXiProtectionCours& protections = *BaseXiKS()->XiProtectionCours();
    for (const uint32_t protection : protections.IdentsParCours(ANumeroCours)) protections.SupprimerArticle(protection);
  });
}

// Sets the access mode and the owner stored in the course row itself, whereas CreerProtection adds
// separate rows for users and groups.
void TServiceCours::ModifierProtection(uint32_t ANumeroCours, TypeProtectionAcces AProtection,
                                       uint32_t ANumeroCopieUtilisateur) {
  ExecuterSurCours(OpU::TO_CoursDroitsAcces, [&] {
    Exiger(Droit::ModifierCours);
    TBaseXiKS& base = *BaseXiKS();
    const TypeCours cours = base.XiCours()->Lire(ANumeroCours);
    ExigerCoursNonProtege(ANumeroCours);
    base.XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
    // Reads each course afresh and changes just two fields before writing the whole row back, so a
    // child keeps its own other values instead of receiving the parent's.
    const auto proteger = [&](uint32_t ACours) {
      TypeCours c = base.XiCours()->Lire(ACours);
      c.Protection = AProtection;
      c.Proprietaire = ANumeroCopieUtilisateur;
      base.XiCours()->ModifierArticle(ACours, c);
    };
    proteger(ANumeroCours);
    // A parent passes its mode and owner on to all its children: a parent with 3 children means 4
    // rows modified. A child given directly changes alone.
    if (cours.ParenteCours == TypeParenteCours::CoursPere)
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ANumeroCours)) proteger(fils);
    // One journal entry, for the course the caller named; the children modified with it get none
    // here.
    Journaliser(OpU::TO_CoursDroitsAcces, ANumeroCours);
  });
}

// --- registration -----------------------------------------------------------------------

void EnregistrerServiceCours() { EnregistrerFabriqueServiceKS("TServiceCours", &FabriquerServiceCours); }

// The name must be exactly the one used at registration, since it is the only key passed to find
// the factory.
void RetirerServiceCours() { RetirerFabriqueServiceKS("TServiceCours"); }

KS_CLASSE_DEFINIE(TServiceCours)

}  // namespace ks
