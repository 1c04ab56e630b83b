/*
 * Serves remote and local changes to timetable resources: teachers, classes, TDs, options, rooms
 * and groups. Calls arrive through the proxy built in DeclarerProxies, whose serialisers tie
 * article-number parameters to their tables. A typical operation reads the stored row, checks its
 * kind and the user's right, validates the values, then writes inside a TTransactionService, often
 * through ModifierRangee, which skips rows that would not change. Bulk operations hand a list to
 * ExecuterOperationTableau, whose lambda usually calls the single-resource operation. Login and
 * password changes are passed to IServiceAuthentifiant, and curricula removal to
 * IServiceRessourceCursus. EnregistrerServiceRessource must have run before the factory can be
 * found by its name.
 */
#include "services/timetable/ServiceRessource.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/pose/ProtectionSalles.h"
#include "services/people/ServiceAuthentifiant.h"
#include "services/timetable/CompatibiliteRessources.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// Defines the text behind ServiceRessource_RS_LiaisonSansParametre(), which
// DeclarerSerialisateursArticles formats with the parameter name when a binding matches no method.
// The %s must stay, as it receives that name.
KS_CHAINE_RESSOURCE(ServiceRessource, LiaisonSansParametre, "Liaison du service des ressources sans paramètre : %s")

namespace {

using GR = TypeGenreRessource;
using TTR = TypeTableRessource;

// The longest texts the resource rows store.
constexpr qsizetype cLongueurLibelleLong = 73;
constexpr qsizetype cLongueurEmail = 100;
constexpr qsizetype cLongueurMemo = 255;
constexpr qsizetype cLongueurTelephone = 20;
// The largest headcount or room capacity.
constexpr int32_t cEffectifMaximum = 99999;

// The resources' service's bindings (the article-number parameters of IServiceRessource).
constexpr TypeLiaisonRessource LiaisonsRessource[] = {
    {"ANumeroRessource", TTR::Ressource},
    {"ANumeroRessource1", TTR::Ressource},
    {"ANumeroRessource2", TTR::Ressource},
    {"ANumeroCree", TTR::Ressource, "CreerRessource"},
    {"ANumeroCree", TTR::Ressource, "Dupliquer"},
    {"ANumeroCree", TTR::LiensPartie, "AjouterLien"},
    {"ATableauRessources.Elements", TTR::Ressource},
    {"ATableauRessource.Elements", TTR::Ressource},
    {"ANumeroRessourceScr", TTR::Ressource},
    {"ANumeroRessourceDest", TTR::Ressource},
    {"ATableauResultat.Elements", TTR::Ressource},
    {"ATableau.Elements", TTR::Ressource},
    {"ATableauRegroupement.Elements", TTR::Ressource},
    {"ARessource", TTR::Ressource, "Modifier", true},  // a whole row
    {"ANumeroPartition", TTR::Partition},
    {"ATableauPartitions.Elements", TTR::Partition},
    {"ATableauPartition.Elements", TTR::Partition},
    {"ANumeroMatiere", TTR::Matiere},
    {"ANumeroMatierePerso", TTR::Matiere},
    {"ATableauMatieres.Elements", TTR::Matiere},
    {"ANumeroRelationCreee", TTR::RelationRessourceMatiere},
    {"ATableauGroupes.Elements", TTR::CopieGroupeUtilisateur},
    {"ATableauUsers.Elements", TTR::CopieUtilisateur},
    {"ANumeroCopieUtilisateur", TTR::CopieUtilisateur},
    {"ANumeroCalendrier", TTR::Calendrier},
    {"ANumeroProtectionRessource", TTR::ProtectionRessource},
};

// Indexed by the numeric value of TypeTableRessource in TableLiee, so the order here has to follow
// the order of that enumeration. Adding a table means adding its class name at the same position,
// otherwise article numbers would be resolved against another table.
const char* const ClassesTablesRessource[] = {
    "TXiRessource",          "TXiPartition",        "TXiLiensPartie",
    "TXiMatiere",            "TXiRelationRessourceMatiere", "TXiCopieGroupeUtilisateur",
    "TXiCopieUtilisateur",   "TXiCalendrier",       "TXiProtectionRessource",
};

// Raises the result type R as an exception. Being noreturn, it can stand alone as a guard, and the
// failing cases of the switch in AjouterLien need no break after it.
template <class R>
[[noreturn]] void LeverRessource() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Sets AChamp to AValeur; whether it changed.
template <class T, class V>
bool Changer(T& AChamp, const V& AValeur) {
  // The comparison is made after conversion to the field's own type, so a value that converts to
  // what is already stored counts as unchanged. The returned flag is what lets ModifierRangee skip
  // the write. When two fields are changed together, both calls must run, so they must not be
  // joined directly by a short-circuiting ||.
  if (AChamp == T(AValeur)) return false;
  AChamp = T(AValeur);
  return true;
}

// A part is a TD or an option. The distinction matters for rights, which share the TD set, and for
// partitions, which AjouterPartitionsAuTableau accepts for parts alone.
bool EstPartieRessource(GR AGenre) { return AGenre == GR::TD || AGenre == GR::Option; }
// Groups the three kinds that have a calendar, a personalised subject and a common space of
// identifiers here. Teachers, rooms and groups are outside it.
bool EstDiplomeRessource(GR AGenre) { return AGenre == GR::Classe || EstPartieRessource(AGenre); }

// A text longer than its stored field is refused.
void VerifierLongueurRessource(const QString& ATexte, qsizetype AMax) {
  // The size of a QString counts UTF-16 units, so a character outside the basic plane counts for
  // two. The limit itself is accepted: with a maximum of 255, a text of 255 units passes and one
  // of 256 is refused rather than cut.
  if (ATexte.size() > AMax) LeverRessource<TResultatBaseModificationImpossible>();
}

// The login kind of a teacher or a room.
bool ConnexionDeGenre(GR AGenre, TypeGenreConnexion& AConnexion) {
  // Returns false for the kinds that have no login and leaves AConnexion as the caller set it.
  // Callers therefore have to test the result before relying on the value they initialised.
  if (AGenre == GR::Professeur) AConnexion = TypeGenreConnexion::GConnex_Professeur;
  else if (AGenre == GR::Salle) AConnexion = TypeGenreConnexion::GConnex_Salle;
  else return false;
  return true;
}

// Has the signature EnregistrerFabriqueServiceKS expects, and unpacks the creation record into the
// three constructor arguments.
void FabriquerServiceRessource(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceRessource>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Maps a kind and an action to the right that covers it. TDs and options share one set of rights.
// An empty result means that no right is attached to the kind, which is the case of Groupe, and
// ExigerDroitRessource then asks for nothing.
std::optional<Droit> DroitRessource(TypeGenreRessource AGenre, TypeActionRessource AAction) {
  using A = TypeActionRessource;
  const auto choisir = [&](Droit ACreer, Droit AModifier, Droit ASupprimer) {
    // Whatever is neither Creer nor Modifier is treated as a deletion, so a new action added to
    // the enumeration would silently take the deletion right until it gets its own branch.
    return AAction == A::Creer ? ACreer : AAction == A::Modifier ? AModifier : ASupprimer;
  };
  switch (AGenre) {
    case GR::Professeur: return choisir(Droit::CreerProf, Droit::ModifierProf, Droit::SupprimerProf);
    case GR::Classe: return choisir(Droit::CreerDiplome, Droit::ModifierDiplome, Droit::SupprimerDiplome);
    case GR::TD:
    case GR::Option: return choisir(Droit::CreerTD, Droit::ModifierTD, Droit::SupprimerTD);
    case GR::Salle: return choisir(Droit::CreerSalle, Droit::ModifierSalle, Droit::SupprimerSalle);
    case GR::Groupe: return std::nullopt;
  }
  // Reached by a value that matches no enumerator. ExigerDroitRessource rejects kinds above Salle
  // before calling, because an empty answer here would otherwise mean that no right is needed.
  return std::nullopt;
}

// FTirage holds the function that draws random integers for generated passwords. Keeping it as a
// member rather than calling EntierAleatoire directly leaves one place where the source of the
// draws is chosen.
TServiceRessource::TServiceRessource(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceDonnee(AListeProxies, ANetBase, ABaseXiKS), FTirage(&EntierAleatoire) {}

// The span points at a constant static array, so it stays valid after the call and needs no copy.
std::span<const TypeLiaisonRessource> TServiceRessource::LiaisonsDeclarees() { return LiaisonsRessource; }

// Finds the table by class name through ClassesTablesRessource, using the enumeration value as an
// index with no range check. A binding must therefore name a table that has an entry in that
// array.
TXiClientServeur_* TServiceRessource::TableLiee(TypeTableRessource ATable) const {
  return BaseXiKS()->GetTableDeNomClasse(QString::fromLatin1(ClassesTablesRessource[std::size_t(ATable)]));
}

TXiClientServeur_* TServiceRessource::TableRessources() const { return BaseXiKS()->XiRessource(); }

// The description is built from the interface's declaration and given its article serialisers
// before the proxy is created on it and registered. Keep that order, so that no proxy is listed
// with article parameters still unbound.
void TServiceRessource::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceRessource::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

void TServiceRessource::DeclarerSerialisateursArticles(IInfoServiceInvocable* ADescription) {
  // Three forms of binding are handled. With Rangee the parameter carries a whole row, as
  // ARessource does in Modifier. With a method but no Rangee, one method's parameter carries an
  // article number. With neither, the number is bound in whichever methods have a parameter of
  // that name.
  for (const TypeLiaisonRessource& l : LiaisonsRessource) {
    const QString parametre = QString::fromLatin1(l.Parametre);
    TXiClientServeur_* table = TableLiee(l.Table);
    if (l.Rangee) {
      SetSerialisateurArticle(ADescription, QString::fromLatin1(l.Methode), parametre, table);
      continue;
    }
    // Naming the method is necessary when one parameter name refers to different tables.
    // ANumeroCree is a resource in CreerRessource and Dupliquer but a row of links in AjouterLien,
    // so binding it by name alone would attach the wrong table somewhere.
    if (l.Methode) {
      SetSerialisateurNumeroArticle(ADescription, QString::fromLatin1(l.Methode), parametre, table);
      continue;
    }
    // ANumeroCree is bound by method (a resource or a link).
    if (LierNumeroDansLesMethodes(ADescription, parametre, table) == 0) throw Exception(Format(ServiceRessource_RS_LiaisonSansParametre(), parametre));
  }
}

// --- rights and reads ----------------------------------------------------------------------

void TServiceRessource::ExigerDroitRessource(TypeGenreRessource AGenre, TypeActionRessource AAction) {
  // A kind byte outside the six (a damaged row) is no kind any right covers.
  if (uint8_t(AGenre) > uint8_t(GR::Salle)) LeverRessource<TResultatBaseContexteIncorrect>();
  // An empty right lets the call through, so a group passes this check for whichever action is
  // asked.
  const std::optional<Droit> droit = DroitRessource(AGenre, AAction);
  if (droit) Exiger(*droit);
}

// Reads a resource and checks the modification right in one step. Callers that ignore the returned
// row use it purely as a guard. The copy is taken before the change, so ModifierRangee reads the
// row again when writing.
TypeRessource TServiceRessource::LireModifiable(uint32_t ARessource) {
  const TypeRessource ressource = BaseXiKS()->XiRessource()->Lire(ARessource);  // raises when missing
  ExigerDroitRessource(ressource.Genre, TypeActionRessource::Modifier);
  return ressource;
}

// Applies the protection rows to the connected user and raises an insufficient-rights error. With
// no connection manager, or with user number 0, no protection is tested. ModifierEffectifSaisi and
// ModifierPublication make the same test themselves but report a protected article instead.
void TServiceRessource::ExigerSalleNonProtegee(uint32_t ARessource) {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  if (!gestion || gestion->NumeroUtilisateurConnecte() == 0) return;
  if (SalleProtegeeContreUtilisateurCourant(*BaseXiKS(), ARessource)) LeverDroitsInsuffisants();
}

// Common way to write a few fields of one row. AModifier receives a copy and returns whether it
// changed something. On false, no transaction is opened and nothing is written, so repeating a
// call with the same value costs one read. It checks neither right nor kind: the caller must have
// done so first. Being a template defined here, it is usable from this source alone.
template <class F>
void TServiceRessource::ModifierRangee(uint32_t ARessource, F&& AModifier) {
  TXiRessource& ressources = *BaseXiKS()->XiRessource();
  TypeRessource rangee = ressources.Lire(ARessource);
  if (!AModifier(rangee)) return;
  // The call's transaction holds the change: a crash before its commit
  // leaves the row as it was.
  TTransactionService transaction(*this);
  ressources.ModifierArticle(ARessource, rangee);
  transaction.Terminer(nullptr);
}

// Looks for a resource with the same kind, name, first name and code that also lies in the same
// partition. ANumeroTrouve is set to 0 first and the return value says whether it was filled. The
// resource being edited can be the one found, so callers compare the number with their own before
// refusing.
bool TServiceRessource::ChercherHomonyme(TypeGenreRessource AGenre, const QString& ANom, uint32_t& ANumeroTrouve,
                                         uint32_t ANumeroPartition, const QString& ACode, const QString& APrenom) {
  TBaseXiKS& base = *BaseXiKS();
  TypeRessource cle;
  cle.Genre = AGenre;
  cle.Nom = ANom;
  cle.Prenom = APrenom;
  cle.Code = ACode;
  ANumeroTrouve = 0;
  TXiRelationRessourcePartition& partitions = *base.XiRelationRessourcePartition();
  // The 4 fixes the four key fields filled above, so the walk covers rows equal on kind, name,
  // first name and code. The callback returns false at the first row in the right partition, which
  // ends the walk. Two TDs both named G1 in partitions 3 and 4 are therefore not homonyms.
  ParcourirCle(base.XiRessource()->IndexGenreNomPrenomCode(), cle, 4, [&](uint32_t ANumero, const TypeRessource&) {
    if (partitions.NumeroPartitionDeRessource(ANumero) == ANumeroPartition) ANumeroTrouve = ANumero;
    return ANumeroTrouve == 0;
  });
  return ANumeroTrouve != 0;
}

// --- the whole row ---------------------------------------------------------------------------

void TServiceRessource::Modifier(uint32_t ANumeroRessource, TypeRessource& ARessource) {
  // Replaces a row with one supplied by the caller, so everything is compared with the stored row
  // before writing. ARessource is modified in place: fields owned by the server are overwritten
  // with the stored values, and the caller sees them in its record afterwards.
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  const TypeRessource stockee = base.XiRessource()->Lire(ANumeroRessource);
  // The right of the stored row's kind; a record of another kind would turn
  // the resource into something the caller's right does not cover.
  ExigerDroitRessource(stockee.Genre, TypeActionRessource::Modifier);
  if (ARessource.Genre != stockee.Genre) LeverRessource<TResultatBaseContexteIncorrect>();
  ITempsGrille* temps = base.ParametresTemps();
  // Without time-grid settings both bounds are 0, so 0 is the sole value accepted for the two
  // maxima. With 20 places a day, a daily maximum from 0 to 20 passes and 21 is refused. The
  // bounds are counted in places of the grid, whatever the field names suggest.
  const int32_t parJour = temps ? temps->GetPlacesParJour() : 0, parSemaine = temps ? temps->GetNbPlacesSemaine() : 0;
  if (ARessource.MaxHeuresJour < 0 || ARessource.MaxHeuresJour > parJour || ARessource.MaxHeuresHebdo < 0 ||
      ARessource.MaxHeuresHebdo > parSemaine)
    LeverRessource<TResultatBaseModificationElementImpossible>();
  if (ARessource.EffectifSaisi < 0 || ARessource.EffectifSaisi > cEffectifMaximum)
    LeverRessource<TResultatBaseModificationImpossible>();
  if (ARessource.Nom.isEmpty()) LeverRessource<TResultatBaseModificationImpossible>();
  VerifierLongueurRessource(ARessource.LibelleLong, cLongueurLibelleLong);
  VerifierLongueurRessource(ARessource.Email, cLongueurEmail);
  VerifierLongueurRessource(ARessource.Memo, cLongueurMemo);
  VerifierLongueurRessource(ARessource.Telephone.Fixe, cLongueurTelephone);
  uint32_t homonyme = 0;
  // The partition comes from the stored relation, not from the supplied record, since the row
  // itself does not hold it. The homonym search needs it to tell apart parts of the same name in
  // different partitions.
  const uint32_t partition = base.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ANumeroRessource);
  if (ChercherHomonyme(stockee.Genre, ARessource.Nom, homonyme, partition, ARessource.Code, ARessource.Prenom) &&
      homonyme != ANumeroRessource)
    LeverRessource<TResultatBaseCreationImpossible>();
  // What the server owns stays the stored row's: the row's ident, its
  // external identifier, protection and owner (their own operations check
  // what they need).
  ARessource.Ident = stockee.Ident;
  ARessource.Identifiant = stockee.Identifiant;
  ARessource.Protection = stockee.Protection;
  ARessource.Proprietaire = stockee.Proprietaire;
  // The call's transaction holds the change: a crash before its commit
  // leaves the row as it was.
  TTransactionService transaction(*this);
  // Written even when the supplied row equals the stored one, unlike the field operations that go
  // through ModifierRangee.
  base.XiRessource()->ModifierArticle(ANumeroRessource, ARessource);
  transaction.Terminer(nullptr);
}

// --- names, codes, headcounts, calendars, identifiers -----------------------------------------

Ptr<IResultat> TServiceRessource::MettreAJourRelationsDeRessource(uint32_t ARessource,
                                                                 TypeOptionOperationTableau AOption) {
  // Copies a resource's current code and name into the relation rows that keep their own copy of
  // them. It reads the stored resource, so it has to run after the resource row has been written.
  // Run earlier, it would find the old texts and leave the relations stale.
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  TXiRelationRessources& relations = *base.XiRelationRessources();
  // The list of relations is taken before the loop and the elements are relation numbers, which is
  // why the relation table, not the resource table, is given to the bulk runner.
  const TCardinalDynArray lignes = base.Requetes().Ressources->ListeRelationsDeRessource(ARessource);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  &relations, lignes, AOption, [&](uint32_t l) -> Ptr<IResultat> {
                                    TypeRelationRessources rel = relations.Lire(l);
                                    bool change = false;
                                    // Both the code and the name are copied, whichever changed.
                                    if (rel.NumeroRessource1 == ARessource) {
                                      // The two changes are kept in separate variables so that
                                      // both run. Written as one || expression, a changed code
                                      // would stop the name from being copied.
                                      const bool code = Changer(rel.CodeRessource1, r.Code);
                                      const bool nom = Changer(rel.NomRessource1, r.Nom);
                                      change = code || nom;
                                    }
                                    // Not an else: a relation could name the resource on both
                                    // sides, and each side holds its own copy of the texts. The
                                    // last term, change, keeps what the first side found, so a
                                    // change there is still written.
                                    if (rel.NumeroRessource2 == ARessource) {
                                      const bool code = Changer(rel.CodeRessource2, r.Code);
                                      const bool nom = Changer(rel.NomRessource2, r.Nom);
                                      change = code || nom || change;
                                    }
                                    if (change) relations.ModifierArticle(l, rel);
                                    return {};
                                  });
}

// Shared body of ModifierNom and ModifierCode. A null pointer means that the field is left alone,
// and the two callers each pass exactly one text. Name and code go together here because both
// belong to the homonym key and both are copied into the relations.
void TServiceRessource::RenommerRessource(uint32_t ARessource, const QString* ANom, const QString* ACode) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(TableRessources(), ARessource);
  TypeRessource r = base.XiRessource()->Lire(ARessource);
  // A value equal to the stored one ends the call before the right and homonym checks, so
  // resending the same name succeeds without effect. As this is an OR, passing both texts with
  // just one unchanged would drop the other change too, so the one-field-per-call use must be
  // kept.
  if ((ANom && *ANom == r.Nom) || (ACode && *ACode == r.Code)) return;
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  // A resource is found by its name: an empty one would lose it.
  if (ANom && ANom->trimmed().isEmpty()) LeverRessource<TResultatBaseModificationImpossible>();
  // The new texts go into the local copy first, so that the homonym search below uses the future
  // name and code together with the field that does not change. The trimmed test above only
  // detects blank names: the name is stored as given, with its surrounding spaces.
  if (ANom) r.Nom = *ANom;
  if (ACode) r.Code = *ACode;
  uint32_t homonyme = 0;
  const uint32_t partition = base.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ARessource);
  if (ChercherHomonyme(r.Genre, r.Nom, homonyme, partition, r.Code, r.Prenom) && homonyme != ARessource)
    LeverRessource<TResultatBaseCreationImpossible>();
  // The row and the names its composition relations keep change together:
  // a crash before the call's commit leaves both as they were.
  TTransactionService transaction(*this);
  // The row must be written before the relations are refreshed, because
  // MettreAJourRelationsDeRessource reads the name and code back from the table.
  base.XiRessource()->ModifierArticle(ARessource, r);
  MettreAJourRelationsDeRessource(ARessource, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  transaction.Terminer(nullptr);
}

void TServiceRessource::ModifierNom(uint32_t ANumeroRessource, const QString& ANom) {
  RenommerRessource(ANumeroRessource, &ANom, nullptr);
}

void TServiceRessource::ModifierCode(uint32_t ANumeroRessource, const QString& ACode) {
  RenommerRessource(ANumeroRessource, nullptr, &ACode);
}

// Gives the same name to several resources, so elements can collide with one another. If resources
// 4 and 5 share kind, first name, code and partition, renaming 4 to Info succeeds and 5 then finds
// 4 as a homonym and fails. SiAnnulerSiErreur is passed here, while many bulk calls pass Aucune
// and leave the transaction to the single operation.
Ptr<IResultat> TServiceRessource::ModifierNomTableau(std::span<const uint32_t> ATableauRessources, const QString& ANom,
                                                     TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierNom(r, ANom);
                                    return {};
                                  });
}

// As with names, a shared code can make two elements homonyms when their kind, name, first name
// and partition are equal. The one handled second is then refused.
Ptr<IResultat> TServiceRessource::ModifierCodeTableau(std::span<const uint32_t> ATableauRessources, const QString& ACode,
                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierCode(r, ACode);
                                    return {};
                                  });
}

// Stores a headcount for classes, parts and groups, or a capacity for a room. Teachers have
// neither and are refused as a wrong context before the right is checked. For rooms the value must
// also agree with the capacity of their group.
void TServiceRessource::ModifierEffectifSaisi(uint32_t ANumeroRessource, int32_t AEffectif) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  if (r.Genre == GR::Professeur) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  if (AEffectif < 0 || AEffectif > cEffectifMaximum) LeverRessource<TResultatBaseModificationImpossible>();
  if (r.Genre == GR::Salle) {
    if (SalleProtegeeContreUtilisateurCourant(base, ANumeroRessource)) LeverRessource<TResultatBaseArticleProtege>();
    // A capacity of 0 is no limit: a room holds no more than its group, a
    // group no less than any of its rooms.
    TRequetesSalles& salles = *base.Requetes().Salles;
    // Replacing 0 by the largest integer lets the comparisons below treat an unlimited capacity as
    // bigger than others, with no special case. The stored value remains AEffectif, so 0 is what
    // is written.
    const int32_t capacite = AEffectif == 0 ? std::numeric_limits<int32_t>::max() : AEffectif;
    // A room in a group is refused a capacity below the group's. With a group at 30, setting a
    // member room to 25 fails and 30 or 0 passes. The group number 0 means that the room belongs
    // to none.
    const uint32_t groupe = salles.GetGroupeDeSalles(ANumeroRessource);
    if (groupe != 0 && capacite < salles.GetCapaciteSalle(groupe))
      LeverRessource<TResultatBaseModificationElementImpossible>();
    // The same rule seen from the group: its new capacity is compared with that of each member
    // room. With rooms of 30 and 40, the group can be set to 30 but not to 35, since the first
    // room would then hold less than its group.
    if (salles.EstGroupeDeSallesArticle(r))
      for (const uint32_t salle : salles.ListeSallesDuGroupe(ANumeroRessource))
        if (salles.GetCapaciteSalle(salle) < capacite) LeverRessource<TResultatBaseModificationElementImpossible>();
  }
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.EffectifSaisi, AEffectif); });
}

Ptr<IResultat> TServiceRessource::ModifierEffectifDuTableau(std::span<const uint32_t> ATableauRessources,
                                                            int32_t AEffectif, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierEffectifSaisi(r, AEffectif);
                                    return {};
                                  });
}

// Changes the calendar of a class, TD or option and drops the curricula that depended on the old
// one. The second argument of the existence control lets 0 through, because 0 is turned into the
// default calendar further down.
void TServiceRessource::ModifierCalendrier(uint32_t ANumeroRessource, uint32_t ANumeroCalendrier) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiCalendrier()->ControlerArticleExiste(ANumeroCalendrier, true);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  if (!EstDiplomeRessource(r.Genre)) LeverRessource<TResultatBaseContexteIncorrect>();
  // A missing right is reported as one (not as an impossible change).
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  // The default is resolved before the comparison. If calendar 2 is the default and already
  // stored, passing 0 is recognised as no change, and the curricula are kept.
  const uint32_t calendrier = ANumeroCalendrier != 0 ? ANumeroCalendrier : base.XiCalendrier()->NumeroCalendrierParDefaut();
  if (calendrier == r.NumeroCalendrier) return;
  // The calendar and the curricula it invalidates change together, in the
  // call's transaction: a crash before its commit leaves both as they were.
  TTransactionService transaction(*this);
  // ModifierRangee opens its own transaction inside the one above. The outer one is closed after
  // the curricula have gone, so an exception from the curriculum service leaves before that point
  // is reached.
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.NumeroCalendrier, calendrier); });
  // The curricula follow the calendar's periods: they go (through their
  // service, which refuses the whole change when it cannot).
  if (!base.XiRessourceCursus()->IdentsParRessource(ANumeroRessource).empty())
    ListeProxies()->GetService<IServiceRessourceCursus>()->EnleverTousLesCursusDeLaRessource(
        ANumeroRessource, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::ModifierCalendrierDuTableau(std::span<const uint32_t> ATableauRessources,
                                                              uint32_t ANumeroCalendrier,
                                                              TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierCalendrier(r, ANumeroCalendrier);
                                    return {};
                                  });
}

// An identifier already held by a resource of the same kind ends the call quietly, whereas one
// held by another of the three diploma kinds raises an error. For example, giving a class the
// identifier of another class does nothing, and giving it that of a TD is refused. An empty text
// skips both searches, so several resources may have none.
void TServiceRessource::ModifierIdentifiant(uint32_t ANumeroRessource, const QString& AIdentifiant) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  TRequetesRessources& requetes = *base.Requetes().Ressources;
  // Taken by a resource of the same kind (itself included): nothing changes.
  if (!AIdentifiant.isEmpty() && requetes.ChercherRessourceParIdentifiant(r.Genre, AIdentifiant) != 0) return;
  // Classes, TDs and options share their identifiers' space.
  if (!AIdentifiant.isEmpty() && EstDiplomeRessource(r.Genre))
    for (const GR autre : {GR::Classe, GR::TD, GR::Option})
      if (autre != r.Genre && requetes.ChercherRessourceParIdentifiant(autre, AIdentifiant) != 0)
        LeverRessource<TResultatBaseModificationImpossible>();
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.Identifiant, AIdentifiant); });
}

Ptr<IResultat> TServiceRessource::EffacerIdentifiantTableau(std::span<const uint32_t> ATableauRessources,
                                                            TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // Clearing relies on the empty identifier being exempt from
                                    // the uniqueness searches in ModifierIdentifiant. The null
                                    // QString is empty in Qt's sense, so it takes that path.
                                    ModifierIdentifiant(r, QString());
                                    return {};
                                  });
}

// --- the resource's own values ---------------------------------------------------------------

void TServiceRessource::ModifierLibelleLong(uint32_t ANumeroRessource, const QString& ALibelle) {
  // A long label belongs to classes, parts and rooms. The kind is tested before the right, so a
  // call on a teacher or a group reports a wrong context even to a user who has no rights.
  const TypeRessource r = BaseXiKS()->XiRessource()->Lire(ANumeroRessource);
  if (!(EstDiplomeRessource(r.Genre) || r.Genre == GR::Salle)) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  VerifierLongueurRessource(ALibelle, cLongueurLibelleLong);
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.LibelleLong, ALibelle); });
}

Ptr<IResultat> TServiceRessource::ModifierCouleurTableau(std::span<const uint32_t> ATableauRessources, TColor ACouleur,
                                                         TypeOptionOperationTableau AOption) {
  // The elements are resources: the result names them through the resources' table.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // The right is asked inside the lambda, so a missing one is
                                    // raised while an element is processed, not before the bulk
                                    // operation starts.
                                    Exiger(Droit::ModifierDiplome);
                                    VerifierArticleModifiable(TableRessources(), r);
                                    // For a teacher or a room the && stops before Changer, the
                                    // lambda returns false and the row stays untouched with no
                                    // error. A mixed selection can therefore be coloured in one
                                    // call, and the kinds without a colour pass through unchanged.
                                    ModifierRangee(r, [&](TypeRessource& x) {
                                      return (x.Genre == GR::Groupe || EstDiplomeRessource(x.Genre)) &&
                                             Changer(x.Couleur, ACouleur);
                                    });
                                    return {};
                                  });
}

// LireModifiable is called for its check alone and its result is dropped. The limit is counted in
// grid places per day. Without a grid the bound is 0, which leaves 0 as the sole accepted value.
void TServiceRessource::ModifierMaxHeuresJour(uint32_t ANumeroRessource, int32_t AMaxHeuresJour) {
  LireModifiable(ANumeroRessource);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  const int32_t borne = temps ? temps->GetPlacesParJour() : 0;
  if (AMaxHeuresJour < 0 || AMaxHeuresJour > borne) LeverRessource<TResultatBaseModificationElementImpossible>();
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.MaxHeuresJour, AMaxHeuresJour); });
}

// The weekly twin of ModifierMaxHeuresJour, bounded by the number of places in a week. The two
// maxima are not compared with each other, so a daily value above the weekly one is accepted if
// both are within the grid.
void TServiceRessource::ModifierMaxHeuresHebdo(uint32_t ANumeroRessource, int32_t AMaxHeuresHebdo) {
  LireModifiable(ANumeroRessource);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  const int32_t borne = temps ? temps->GetNbPlacesSemaine() : 0;
  if (AMaxHeuresHebdo < 0 || AMaxHeuresHebdo > borne) LeverRessource<TResultatBaseModificationElementImpossible>();
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.MaxHeuresHebdo, AMaxHeuresHebdo); });
}

Ptr<IResultat> TServiceRessource::ModifierMHJDuTableau(std::span<const uint32_t> ATableauRessources,
                                                       int32_t AMaxHeuresJour, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierMaxHeuresJour(r, AMaxHeuresJour);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::ModifierMHHDuTableau(std::span<const uint32_t> ATableauRessources,
                                                       int32_t AMaxHeuresHebdo, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierMaxHeuresHebdo(r, AMaxHeuresHebdo);
                                    return {};
                                  });
}

// A protected room is reported as a protected article here, not as an insufficient right as
// ExigerSalleNonProtegee would do.
void TServiceRessource::ModifierPublication(uint32_t ANumeroRessource, bool AEstPublie) {
  LireModifiable(ANumeroRessource);
  if (SalleProtegeeContreUtilisateurCourant(*BaseXiKS(), ANumeroRessource))
    LeverRessource<TResultatBaseArticleProtege>();
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.EstPublie, AEstPublie); });
}

Ptr<IResultat> TServiceRessource::ModifierPublicationTableau(std::span<const uint32_t> ATableauRessources,
                                                             bool AEstPublie, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierPublication(r, AEstPublie);
                                    return {};
                                  });
}

// Sets the protection mode and the owner in one write. The right on the kind is checked first,
// then the room protection, then the user copy. The true passed to the existence control accepts
// 0, which is then stored as the owner.
void TServiceRessource::ModifierAccesLimite(uint32_t ANumeroRessource, TypeProtectionAcces AProtection,
                                            uint32_t ANumeroCopieUtilisateur) {
  LireModifiable(ANumeroRessource);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  ExigerSalleNonProtegee(ANumeroRessource);
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) {
    // The protection is changed in a statement of its own so that both fields are updated. In the
    // return the owner's Changer comes first for the same reason: it must run even when protection
    // is already true.
    const bool protection = Changer(x.Protection, AProtection);
    return Changer(x.Proprietaire, ANumeroCopieUtilisateur) || protection;
  });
}

Ptr<IResultat> TServiceRessource::ModifierAccesLimiteTableau(std::span<const uint32_t> ATableauRessources,
                                                             TypeProtectionAcces AProtection,
                                                             uint32_t ANumeroCopieUtilisateur,
                                                             TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierAccesLimite(r, AProtection, ANumeroCopieUtilisateur);
                                    return {};
                                  });
}

void TServiceRessource::ModifierEmail(uint32_t ANumeroRessource, const QString& AEmail) {
  // Teachers, classes, TDs and options may have an address here, while rooms and groups are
  // refused. The text is checked for length alone, not for its form, so an empty one is accepted
  // and clears the field.
  const TypeRessource r = BaseXiKS()->XiRessource()->Lire(ANumeroRessource);
  if (!(r.Genre == GR::Professeur || EstDiplomeRessource(r.Genre))) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  VerifierLongueurRessource(AEmail, cLongueurEmail);
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.Email, AEmail); });
}

// Changes the owner without touching the protection mode, with the same sequence of checks as
// ModifierAccesLimite. User copy 0 is accepted and stored.
void TServiceRessource::ModifierProprio(uint32_t ANumeroRessource, uint32_t ANumeroCopieUtilisateur) {
  LireModifiable(ANumeroRessource);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  ExigerSalleNonProtegee(ANumeroRessource);
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.Proprietaire, ANumeroCopieUtilisateur); });
}

Ptr<IResultat> TServiceRessource::ModifierProprioTableau(std::span<const uint32_t> ATableauRessources,
                                                         uint32_t ANumeroCopieUtilisateur,
                                                         TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierProprio(r, ANumeroCopieUtilisateur);
                                    return {};
                                  });
}

void TServiceRessource::MettreAJourDomaineModifie(uint32_t ANumeroRessource, bool AAjout, const TypeDomaine& ADomaine) {
  // No right: the placement of a course marks the weeks of its resources
  // through this operation for any user who may change the course.
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  // The new domain is computed from the row that ModifierRangee has just read, so successive calls
  // accumulate. Adding weeks already marked, or removing weeks that are not, gives an equal domain
  // and no write.
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) {
    return Changer(x.DomaineModifie, AAjout ? x.DomaineModifie + ADomaine : x.DomaineModifie - ADomaine);
  });
}

void TServiceRessource::ModifierPeriodeZOLDeporte(uint32_t ANumeroRessource,
                                                  const TypePeriodeZOLDeporte& APeriodeZOLDeporte) {
  const TypeRessource r = BaseXiKS()->XiRessource()->Lire(ANumeroRessource);
  // The kind is established as a room first, which is why the room right can be asked directly
  // instead of going through ExigerDroitRessource.
  if (r.Genre != GR::Salle) LeverRessource<TResultatBaseContexteIncorrect>();
  Exiger(Droit::ModifierSalle);
  ModifierRangee(ANumeroRessource, [&](TypeRessource& x) { return Changer(x.PeriodeZOLDeporte, APeriodeZOLDeporte); });
}

namespace {
// The ECTS settings are those of classes: their right for a class.
template <class F>
void ModifierECTSRessource(TServiceRessource& AService, TBaseXiKS& ABase, uint32_t ARessource, F&& AModifier) {
  AService.VerifierArticleModifiable(ABase.XiRessource(), ARessource);
  if (ABase.XiRessource()->Lire(ARessource).Genre == GR::Classe) AService.Exiger(Droit::ModifierDiplome);
  TypeRessource rangee = ABase.XiRessource()->Lire(ARessource);
  if (!AModifier(rangee)) return;
  TTransactionService transaction(AService);
  ABase.XiRessource()->ModifierArticle(ARessource, rangee);
  transaction.Terminer(nullptr);
}

// The elements of a bulk call over two lists: every pair, the first list's
// values outer, the second's inner (resources and subjects, in the order
// each call gives them).
struct TPairesCroisees {
  // The two vectors have the same length and are read in parallel. With outer values 7, 8 and
  // inner values 1, 2, 3, Externes holds 7 7 7 8 8 8 and Internes holds 1 2 3 1 2 3, so index 4 is
  // the pair 8, 2. If either list is empty, both vectors are empty and the bulk operation has no
  // element.
  std::vector<uint32_t> Externes, Internes;
  TPairesCroisees(std::span<const uint32_t> AExternes, std::span<const uint32_t> AInternes) {
    // Both vectors reach the product of the two sizes, so reserving it up front avoids regrowth
    // during the double loop.
    Externes.reserve(AExternes.size() * AInternes.size());
    Internes.reserve(AExternes.size() * AInternes.size());
    for (const uint32_t e : AExternes)
      for (const uint32_t i : AInternes) {
        Externes.push_back(e);
        Internes.push_back(i);
      }
  }
};
}  // namespace

void TServiceRessource::ModifierECTSAttributionParModule(uint32_t ANumeroRessource, bool AECTSAttributionParModule) {
  ModifierECTSRessource(*this, *BaseXiKS(), ANumeroRessource,
                        [&](TypeRessource& x) { return Changer(x.ECTSAttributionParModule, AECTSAttributionParModule); });
}

void TServiceRessource::ModifierECTSAvecRattrapage(uint32_t ANumeroRessource, bool AECTSAvecRattrapage) {
  ModifierECTSRessource(*this, *BaseXiKS(), ANumeroRessource,
                        [&](TypeRessource& x) { return Changer(x.ECTSAvecRattrapage, AECTSAvecRattrapage); });
}

void TServiceRessource::ModifierECTSNoteSeuilRattrapage(uint32_t ANumeroRessource, uint16_t AECTSNoteSeuilRattrapage) {
  ModifierECTSRessource(*this, *BaseXiKS(), ANumeroRessource,
                        [&](TypeRessource& x) { return Changer(x.ECTSNoteSeuilRattrapage, AECTSNoteSeuilRattrapage); });
}

Ptr<IResultat> TServiceRessource::ModifierMemoTableau(std::span<const uint32_t> ATableau, const QString& AMemo,
                                                      TypeOptionOperationTableau AOption) {
  // The option, right and length are checked before the loop, since they do not depend on the
  // element. A failure here refuses the whole call, whereas a resource that is not a room is
  // raised inside the lambda, as the failure of that element.
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierSalle);
  VerifierLongueurRessource(AMemo, cLongueurMemo);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableau, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    if (BaseXiKS()->XiRessource()->Lire(r).Genre != GR::Salle)
                                      LeverRessource<TResultatBaseContexteIncorrect>();
                                    ModifierRangee(r, [&](TypeRessource& x) { return Changer(x.Memo, AMemo); });
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::ModifierTelephoneTableau(std::span<const uint32_t> ATableau,
                                                           const QString& ATelephone,
                                                           TypeOptionOperationTableau AOption) {
  // Same split as in ModifierMemoTableau: what concerns the whole call is checked once here, and
  // the kind of each resource inside the loop. The number goes into the Fixe part of the telephone
  // field, leaving its other parts as stored.
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierSalle);
  VerifierLongueurRessource(ATelephone, cLongueurTelephone);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableau, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    if (BaseXiKS()->XiRessource()->Lire(r).Genre != GR::Salle)
                                      LeverRessource<TResultatBaseContexteIncorrect>();
                                    ModifierRangee(r, [&](TypeRessource& x) { return Changer(x.Telephone.Fixe, ATelephone); });
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::AjouterPartitionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                                             std::span<const uint32_t> ATableauPartition,
                                                             TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // The two lists are paired by position, not crossed: resource k goes into partition k. Lists of
  // 3 resources and 2 partitions are refused outright, since the third would have no partner and
  // the index below would run past the end.
  if (ATableauRessources.size() != ATableauPartition.size()) LeverRessource<TResultatBaseContexteIncorrect>();
  std::size_t i = 0;
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification, TableRessources(),
      ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
        // The counter moves on before anything can fail, so an element that raises still uses up
        // its partition and the following pairs stay aligned. This relies on the lambda being run
        // once per element, in list order.
        const uint32_t partition = ATableauPartition[i++];
        TBaseXiKS& base = *BaseXiKS();
        // The partition is tested by hand because the bulk runner is given the resource table and
        // knows nothing of the second list. Without this a relation to a missing partition could
        // be created.
        if (!base.XiRessource()->ArticleExiste(r) || !base.XiPartition()->ArticleExiste(partition))
          LeverRessource<TResultatBaseArticleInexistant>();
        const GR genre = base.XiRessource()->Lire(r).Genre;
        if (!EstPartieRessource(genre)) LeverRessource<TResultatBaseContexteIncorrect>();
        ExigerDroitRessource(genre, TypeActionRessource::Modifier);
        TTransactionService transaction(*this);
        TypeRelationRessourcePartition lien;
        // The new row is initialised by its table before the two numbers are set. In the other
        // order the initialisation could overwrite them.
        base.XiRelationRessourcePartition()->InitialiserNouvelArticle(lien);
        lien.NumeroRessource = r;
        lien.NumeroPartition = partition;
        base.XiRelationRessourcePartition()->CreerArticle(lien);
        transaction.Terminer(nullptr);
        return {};
      });
}

// --- subjects ------------------------------------------------------------------------------

void TServiceRessource::AjouterMatiere(uint32_t ANumeroRessource, uint32_t ANumeroMatiere,
                                       TypeGenreRessource AGenreRessource, uint32_t& ANumeroRelationCreee,
                                       uint32_t ANumeroMatierePerso) {
  // Cleared before the first check, so the caller reads 0 after an error and also when the subject
  // was already linked. A value other than 0 therefore means that this call created the relation.
  ANumeroRelationCreee = 0;
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  // The caller's kind must be one that can have subjects and must match the stored kind. This
  // catches a number that belongs to another sort of resource than the caller believes.
  if (!(AGenreRessource == GR::Professeur || EstDiplomeRessource(AGenreRessource)) || AGenreRessource != r.Genre)
    LeverRessource<TResultatBaseContexteIncorrect>();
  // A remote change of the resource's subjects: the modification right of its kind.
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  // The personalised subject is optional: the true lets 0 through, while the subject itself,
  // checked on the line above, has to exist.
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatierePerso, true);
  TXiRelationRessourceMatiere& liens = *base.XiRelationRessourceMatiere();
  // An existing relation is left as it is, including its personalised subject. To change that on a
  // subject already linked, ModifierMatierePerso has to be used.
  if (liens.NumeroParRessourceEtMatiere(r.Genre, ANumeroRessource, ANumeroMatiere) != 0) return;
  TTransactionService transaction(*this);
  TypeRelationRessourceMatiere lien;
  liens.InitialiserNouvelArticle(lien);
  lien.GenreRessource = r.Genre;
  lien.NumeroRessource = ANumeroRessource;
  lien.NumeroMatiere = ANumeroMatiere;
  lien.NumeroMatierePerso = ANumeroMatierePerso;
  ANumeroRelationCreee = liens.CreerArticle(lien);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::AjouterMatieresAuTableau(std::span<const uint32_t> ATableauRessources,
                                                           std::span<const uint32_t> ATableauMatieres,
                                                           TypeGenreRessource AGenreRessource,
                                                           uint32_t ANumeroMatierePerso,
                                                           TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // Subjects outer, resources inner; each element is a resource.
  const TPairesCroisees paires(ATableauMatieres, ATableauRessources);
  // Index into the outer list, advanced in step with the elements drawn from the inner one. With
  // subjects 7, 8 and resources 1, 2, the calls are (1,7), (2,7), (1,8), (2,8), so a resource
  // appears once as an element for each subject.
  std::size_t i = 0;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), paires.Internes, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    uint32_t cree = 0;
                                    // The increment happens while the arguments are evaluated,
                                    // before AjouterMatiere runs, so a refusal does not shift the
                                    // pairs that follow. The relation number is discarded, as the
                                    // bulk result speaks of resources.
                                    AjouterMatiere(r, paires.Externes[i++], AGenreRessource, cree, ANumeroMatierePerso);
                                    return {};
                                  });
}

void TServiceRessource::EnleverMatiere(uint32_t ANumeroRessource, TypeGenreRessource AGenreRessource,
                                       uint32_t ANumeroMatiere) {
  // Mirrors the checks of AjouterMatiere and removes the relation row with the personalised
  // subject it holds. A subject that is not linked ends the call without an error, so removing it
  // twice is harmless.
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  if (!(AGenreRessource == GR::Professeur || EstDiplomeRessource(AGenreRessource)) || AGenreRessource != r.Genre)
    LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  const uint32_t lien = base.XiRelationRessourceMatiere()->NumeroParRessourceEtMatiere(r.Genre, ANumeroRessource,
                                                                                      ANumeroMatiere);
  if (lien == 0) return;
  TTransactionService transaction(*this);
  base.XiRelationRessourceMatiere()->SupprimerArticle(lien);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::EnleverToutesLesMatieres(uint32_t ANumeroRessource,
                                                           TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  // The relation numbers are gathered before the deletions start, so the loop does not walk an
  // index while its rows disappear. The elements are relation rows, which is why the relation
  // table is the one given to the bulk runner.
  const TCardinalDynArray liens = base.XiRelationRessourceMatiere()->IdentsParRessource(ANumeroRessource);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  base.XiRelationRessourceMatiere(), liens, AOption, [&](uint32_t l) -> Ptr<IResultat> {
                                    TTransactionService transaction(*this);
                                    base.XiRelationRessourceMatiere()->SupprimerArticle(l);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::EnleverMatieresAuTableau(std::span<const uint32_t> ATableauRessources,
                                                           std::span<const uint32_t> ATableauMatieres,
                                                           TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // Resources outer, subjects inner; each element is a resource.
  const TPairesCroisees paires(ATableauRessources, ATableauMatieres);
  std::size_t i = 0;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), paires.Externes, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // Taken first in the lambda so that a failing element still
                                    // advances the counter and the next resource keeps its own
                                    // subject.
                                    const uint32_t m = paires.Internes[i++];
                                    // Passing the stored kind satisfies the kind comparison in
                                    // EnleverMatiere, since this bulk call has no kind parameter
                                    // of its own. A group or a room is still refused there.
                                    EnleverMatiere(r, BaseXiKS()->XiRessource()->Lire(r).Genre, m);
                                    return {};
                                  });
}

// Sets, changes or removes the subject that stands in for ANumeroMatiere on one class, TD or
// option. A missing relation is created, an existing one is updated, and returning to the plain
// subject deletes the relation. A refused combination ends normally with nothing changed, so a
// caller gets no sign of it.
void TServiceRessource::ModifierMatierePerso(uint32_t ANumeroRessource, uint32_t ANumeroMatiere,
                                             uint32_t ANumeroMatierePerso, bool AUniquement) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  if (!EstDiplomeRessource(r.Genre)) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatierePerso, true);
  if (AUniquement) {
    // Only for a subject one of the resource's courses teaches.
    bool enseignee = false;
    TypeRelationCours cle;
    cle.NumeroRessource = ANumeroRessource;
    // Walks the resource's course relations on the first key field alone and stops at the first
    // course that teaches the subject.
    ParcourirCle(base.XiRelationCours()->IndexRessourceCours(), cle, 1, [&](uint32_t, const TypeRelationCours& ALien) {
      // The course row may be absent, in which case the pointer is null and the relation is passed
      // over. RangeeOuNil is used instead of Lire so that such a relation does not end the whole
      // operation with an exception.
      const TypeCours* cours = RangeeOuNil(*base.XiCours(), ALien.NumeroCours);
      enseignee = cours && cours->NumeroMatiere == ANumeroMatiere;
      return !enseignee;
    });
    if (!enseignee) return;
  }
  TXiRelationRessourceMatiere& liens = *base.XiRelationRessourceMatiere();
  const uint32_t lien = liens.NumeroParRessourceEtMatiere(r.Genre, ANumeroRessource, ANumeroMatiere);
  TTransactionService transaction(*this);
  // No personalisation, or a subject personalised by itself, both mean the plain subject. The
  // relation row is deleted rather than set to 0, so the subject also leaves the list of subjects
  // linked to the resource.
  if (ANumeroMatierePerso == 0 || ANumeroMatierePerso == ANumeroMatiere) {
    if (lien != 0) liens.SupprimerArticle(lien);
    transaction.Terminer(nullptr);
    return;
  }
  // Neither a subject that personalises another of the resource's subjects,
  // nor a personalisation by a subject that has one of its own.
  bool refus = false;
  // The rule keeps personalisations one level deep. Suppose subject 5 is personalised by 9. Then 9
  // cannot be personalised by 12, because 9 already stands in for 5, and 3 cannot be personalised
  // by 5, because 5 has one of its own.
  for (const uint32_t l : liens.IdentsParRessource(ANumeroRessource)) {
    const TypeRelationRessourceMatiere& x = liens.Lire(l);
    if (x.NumeroMatierePerso == ANumeroMatiere) refus = true;
    if (x.NumeroMatiere == ANumeroMatierePerso && x.NumeroMatierePerso != 0) refus = true;
  }
  if (!refus) {
    if (lien == 0) {
      uint32_t cree = 0;
      // The kind passed is the stored one, so the comparison in AjouterMatiere holds. That method
      // opens its own transaction inside this one.
      AjouterMatiere(ANumeroRessource, ANumeroMatiere, r.Genre, cree, ANumeroMatierePerso);
    } else {
      TypeRelationRessourceMatiere x = liens.Lire(lien);
      x.NumeroMatierePerso = ANumeroMatierePerso;
      liens.ModifierArticle(lien, x);
    }
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::ModifierMatierePersoDuTableau(std::span<const uint32_t> ATableauRessources,
                                                                uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso,
                                                                bool AUniquement, TypeOptionOperationTableau AOption) {
  // The elements are resources: the result names them through the resources' table.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    ModifierMatierePerso(r, ANumeroMatiere, ANumeroMatierePerso, AUniquement);
                                    return {};
                                  });
}

// --- links between parts -----------------------------------------------------------------------

void TServiceRessource::AjouterLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2, uint32_t& ANumeroCree) {
  // Links two resources after four stages: the rights, existence and distinctness, attachment or
  // shared students, then the general compatibility test. ANumeroCree stays 0 when a link was
  // already there, which is not an error.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  // Pointers are used rather than Lire so that the rights can be checked on whichever row exists.
  // The missing row is reported afterwards, so a user without the right gets the rights error
  // first.
  const TypeRessource* r1 = RangeeOuNil(*base.XiRessource(), ANumeroRessource1);
  const TypeRessource* r2 = RangeeOuNil(*base.XiRessource(), ANumeroRessource2);
  // The rights the kinds present ask.
  const auto aGenre = [&](bool (*AEst)(GR)) { return (r1 && AEst(r1->Genre)) || (r2 && AEst(r2->Genre)); };
  // The lambda captures nothing, so it converts to the plain function pointer that aGenre takes.
  // One class on either side is enough to require the diploma right, and a class linked with a TD
  // has to satisfy this test and the next.
  if (aGenre([](GR g) { return g == GR::Classe; })) Exiger(Droit::ModifierDiplome);
  // Either the right to modify TDs or the right to create them is sufficient for adding a link.
  // Removing one, in ChercherLien, asks for the modification right.
  if (aGenre(&EstPartieRessource) && !Possede(Droit::ModifierTD) && !Possede(Droit::CreerTD))
    LeverDroitsInsuffisants();
  if (!r1 || !r2 || ANumeroRessource1 == ANumeroRessource2) LeverRessource<TResultatBaseCreationImpossible>();
  const TRequetesRessources& requetes = *base.Requetes().Ressources;
  const uint32_t rattachement1 = requetes.GetRessourceDeRattachement(ANumeroRessource1);
  const uint32_t rattachement2 = requetes.GetRessourceDeRattachement(ANumeroRessource2);
  // With the same attachment, two parts may be linked but a class may not be. With different
  // attachments, the pair needs at least one student in common, whatever the kinds. Both refusals
  // raise the same result.
  if (rattachement1 == rattachement2) {
    if (r1->Genre == GR::Classe || r2->Genre == GR::Classe) LeverRessource<TResultatBaseLiensPartieEntreClasseEtTDOption>();
  } else if (!base.Requetes().Eleves->IlExisteUnEleveEnCommun(ANumeroRessource1, ANumeroRessource2, 0)) {
    LeverRessource<TResultatBaseLiensPartieEntreClasseEtTDOption>();
  }
  // Translates each reason for incompatibility into its own error. The cases have no break because
  // LeverRessource does not return. A new value of the enumeration needs its own case, since
  // without one it would leave the switch as if compatible.
  switch (CompatibiliteLienPartie(base, ANumeroRessource1, ANumeroRessource2)) {
    case clpCompatible: break;
    case clpContexte: LeverRessource<TResultatBaseContexteIncorrect>();
    case clpAffiliation: LeverRessource<TResultatBaseIncompatibiliteAffiliationLiensPartie>();
    case clpEmploisDuTemps: LeverRessource<TResultatBaseIncompatibiliteZolLiensPartie>();
    case clpInexistant: LeverRessource<TResultatBaseCreationImpossible>();
  }
  TXiLiensPartie& liens = *base.XiLiensPartie();
  // Checked last, so an existing link returns quietly only if the pair still passes the rights and
  // compatibility tests.
  if (liens.IdentLienEntre(ANumeroRessource1, ANumeroRessource2) != 0) return;
  TTransactionService transaction(*this);
  TypeLiensPartie lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroRessource1 = ANumeroRessource1;
  lien.NumeroRessource2 = ANumeroRessource2;
  ANumeroCree = liens.CreerArticle(lien);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::AjouterLiensAvecTableau(std::span<const uint32_t> ATableauRessources,
                                                          uint32_t ANumeroRessource, int32_t& ANbLiensCrees,
                                                          TypeOptionOperationTableau AOption) {
  // Set to 0 before the checks, so that the caller never adds to an old count, even when the call
  // is refused.
  ANbLiensCrees = 0;
  VerifierOptionOperationTableau(AOption);
  BaseXiKS()->XiRessource()->ControlerArticleExiste(ANumeroRessource);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    uint32_t cree = 0;
                                    AjouterLien(ANumeroRessource, r, cree);
                                    // Counts the links really created. With three resources of
                                    // which one is already linked, the operation succeeds for the
                                    // three and the count is 2.
                                    if (cree != 0) ++ANbLiensCrees;
                                    return {};
                                  });
}

// Finds the link between two resources and, on the way, demands the rights needed to remove it.
// Both rows must exist, since Lire raises otherwise. The result is 0 when there is no link, so
// deletion paths can use one call for both the check and the search.
uint32_t TServiceRessource::ChercherLien(uint32_t ARessource1, uint32_t ARessource2) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r1 = base.XiRessource()->Lire(ARessource1);
  const TypeRessource r2 = base.XiRessource()->Lire(ARessource2);
  if (r1.Genre == GR::Classe || r2.Genre == GR::Classe) Exiger(Droit::ModifierDiplome);
  if (EstPartieRessource(r1.Genre) || EstPartieRessource(r2.Genre)) Exiger(Droit::ModifierTD);
  return base.XiLiensPartie()->IdentLienEntre(ARessource1, ARessource2);
}

void TServiceRessource::SupprimerLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  const uint32_t lien = ChercherLien(ANumeroRessource1, ANumeroRessource2);
  // An absent link is treated as already removed. SupprimerRelationsEntreLesRessources behaves
  // differently and raises when it finds nothing.
  if (lien == 0) return;
  TTransactionService transaction(*this);
  BaseXiKS()->XiLiensPartie()->SupprimerArticle(lien);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::SupprimerLiensAvecTableau(std::span<const uint32_t> ATableauRessources,
                                                            uint32_t ANumeroRessource,
                                                            TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  BaseXiKS()->XiRessource()->ControlerArticleExiste(ANumeroRessource);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    SupprimerLien(ANumeroRessource, r);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::SupprimerTousLesLiens(uint32_t ANumeroRessource,
                                                        TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  // For a class, its TDs and options are included, so removing the links of a class also clears
  // those of its parts. For other kinds the list holds the resource alone.
  std::vector<uint32_t> considerees{ANumeroRessource};
  if (r.Genre == GR::Classe)
    for (const uint32_t partie : base.Requetes().Classes->ListeTDEtOptionsDeClasse(ANumeroRessource))
      considerees.push_back(partie);
  // Every row found first (each resource an element), then one batch deletion.
  TCardinalDynArray trouves;
  Ptr<IResultat> resultat = ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, TableRessources(), considerees,
      AOption, [&](uint32_t c) -> Ptr<IResultat> {
        // ChercherLien is used for the search so that its rights test covers both ends of each
        // link, not just the resource named in the call.
        for (const uint32_t liee : base.XiLiensPartie()->RessourcesLiees(c)) {
          const uint32_t lien = ChercherLien(c, liee);
          // A link between two considered parts is met from both ends. If TDs 11 and 12 of one
          // class are linked, the same number comes up for 11 and again for 12, and this test
          // keeps it once, so the batch does not try to delete the row twice.
          if (lien != 0 && std::find(trouves.begin(), trouves.end(), lien) == trouves.end()) trouves.push_back(lien);
        }
        return {};
      });
  // No transaction is opened when nothing was found. The result returned speaks of the resources
  // examined, not of the link rows deleted.
  if (!trouves.empty()) {
    TTransactionService transaction(*this);
    base.XiLiensPartie()->SupprimerArticles(trouves);
    transaction.Terminer(nullptr);
  }
  return resultat;
}

void TServiceRessource::SupprimerRelationsEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r1 = base.XiRessource()->Lire(ANumeroRessource1);
  const TypeRessource r2 = base.XiRessource()->Lire(ANumeroRessource2);
  // A remote change of what a resource is made of: the modification right of both kinds.
  ExigerDroitRessource(r1.Genre, TypeActionRessource::Modifier);
  ExigerDroitRessource(r2.Genre, TypeActionRessource::Modifier);
  TXiRelationRessources& relations = *base.XiRelationRessources();
  // A relation has a first and a second resource, so the pair is looked up in both orders. The
  // caller can give the two numbers in either order, and both rows go if both exist.
  const uint32_t directe = relations.IdentParNumerosRessources(ANumeroRessource1, ANumeroRessource2);
  const uint32_t inverse = relations.IdentParNumerosRessources(ANumeroRessource2, ANumeroRessource1);
  if (directe == 0 && inverse == 0) LeverRessource<TResultatBaseArticleInexistant>();
  TTransactionService transaction(*this);
  if (directe != 0) relations.SupprimerArticle(directe);
  // If the two numbers given are the same, both searches return the same row. The second test then
  // prevents deleting it twice.
  if (inverse != 0 && inverse != directe) relations.SupprimerArticle(inverse);
  transaction.Terminer(nullptr);
}

// --- protections ---------------------------------------------------------------------------

bool TServiceRessource::ProtectionUtilisateurInutile(uint32_t ANumero) {
  // Tells whether a protection for this user would have no purpose. The argument is a local copy
  // of the user, and NoOriginal leads to the real account, which is the number the user base
  // knows.
  const uint32_t original = BaseXiKS()->XiCopieUtilisateur()->Lire(ANumero).NoOriginal;
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  IBaseUtilisateurs* utilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  // Without a user base nothing can be established about the profile, and the answer is false, so
  // the protection is accepted.
  if (!utilisateurs) return false;
  // The supervisor is recognised by number before the profile is read. The test against 0 prevents
  // a copy with no original from matching a user base that has no supervisor number.
  if (original != 0 && original == utilisateurs->NumeroSuperviseur()) return true;
  TypeProfilUtilisateur profil;
  if (!utilisateurs->ProfilUtilisateurServeurCourant(original, profil)) return false;
  // An administrator already has access; a user who only consults, or has
  // no profile here, may change nothing anyway.
  return profil.AdministrateurServeur || profil.Profil == 0 || profil.Genre == GA_Consult || profil.Genre == GA_Admin;
}

// Creates one protection row per group and per user on a resource, within one transaction. The
// exceptions raised for an unsuitable group or user leave the method before Terminer, so the call
// does not stop half-way and then complete.
void TServiceRessource::AjouterProtections(uint32_t ARessource, std::span<const uint32_t> AGroupes,
                                           std::span<const uint32_t> AUsers) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = LireModifiable(ARessource);
  ExigerSalleNonProtegee(ARessource);
  TTransactionService transaction(*this);
  IGestionUtilisateurConnecte* gestion = base.GestionUtilisateurConnecte();
  IBaseUtilisateurs* utilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  // Builds a row for either sort of holder. The genre of the Administre pair is essential, because
  // groups and users are numbered in separate tables and the number alone would be ambiguous.
  const auto ajouter = [&](TypeGenreAdministre AGenre, uint32_t ANumero) {
    TypeProtectionRessource protection;
    base.XiProtectionRessource()->InitialiserNouvelArticle(protection);
    protection.GenreRessource = r.Genre;
    protection.NumeroRessource = ARessource;
    protection.Administre = TypeAdministre{AGenre, ANumero};
    base.XiProtectionRessource()->CreerArticle(protection);
  };
  for (const uint32_t groupe : AGroupes) {
    const uint32_t original = base.XiCopieGroupeUtilisateur()->Lire(groupe).NoOriginal;
    // A group copy with no original is refused. If the user base is reachable the original must
    // also exist there, and without a user base the non-zero number is all that is required.
    if (original == 0 || (utilisateurs && !utilisateurs->GroupeUtilisateursExiste(original)))
      LeverRessource<TResultatBaseAnnulationTraitementSansErreur>();
    ajouter(TypeGenreAdministre::Grp, groupe);
  }
  for (const uint32_t utilisateur : AUsers) {
    // The whole addition is abandoned for one user whose protection would be useless, rather than
    // leaving that user out.
    if (ProtectionUtilisateurInutile(utilisateur)) LeverRessource<TResultatBaseAnnulationTraitementSansErreur>();
    ajouter(TypeGenreAdministre::User, utilisateur);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::AjouterProtectionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                                              std::span<const uint32_t> ATableauGroupes,
                                                              std::span<const uint32_t> ATableauUsers,
                                                              TypeOptionOperationTableau AOption) {
  // The elements are resources: the result names them through the resources' table.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // The same groups and users are applied to each resource, and
                                    // the transaction opened in AjouterProtections is per
                                    // resource.
                                    AjouterProtections(r, ATableauGroupes, ATableauUsers);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::EnleverProtections(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauGroupes,
                                                     std::span<const uint32_t> ATableauUsers,
                                                     TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  // The right and the room protection are verified once for the resource, before any row is looked
  // up, since the requested deletions all concern it.
  LireModifiable(ANumeroRessource);
  ExigerSalleNonProtegee(ANumeroRessource);
  // Each asked group, then user, is an element: its row, or 0 when the
  // resource has none for it (a missing row fails as its element).
  TCardinalDynArray rangees;
  const auto chercher = [&](TypeGenreAdministre AGenre, uint32_t ANumero) {
    uint32_t trouvee = 0;
    // The index gives the protections of a group or user over many resources, so the resource
    // number has to be compared. The result stays 0 if none matches, and that 0 still goes into
    // the list to keep one element per request.
    for (const uint32_t p : base.XiProtectionRessource()->IdentsParAdministre(TypeAdministre{AGenre, ANumero}))
      if (base.XiProtectionRessource()->Lire(p).NumeroRessource == ANumeroRessource) trouvee = p;
    rangees.push_back(trouvee);
  };
  for (const uint32_t g : ATableauGroupes) chercher(TypeGenreAdministre::Grp, g);
  for (const uint32_t u : ATableauUsers) chercher(TypeGenreAdministre::User, u);
  // The result names the protection rows (a missing one as 0).
  TTransactionService transaction(*this);
  Ptr<IResultat> resultat = ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, base.XiProtectionRessource(), rangees,
      AOption, [&](uint32_t p) -> Ptr<IResultat> {
        // Raising inside the lambda makes the missing protection the failure of its own element.
        // With rows 14, 0, 15 the second element is the one reported as nonexistent.
        if (p == 0) LeverRessource<TResultatBaseArticleInexistant>();
        base.XiProtectionRessource()->SupprimerArticle(p);
        return {};
      });
  // The bulk result is handed to the transaction here, where the other operations pass nullptr,
  // because failed elements are recorded in it rather than thrown out of this method.
  transaction.Terminer(resultat.get());
  return resultat;
}

Ptr<IResultat> TServiceRessource::EnleverProtectionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                                              std::span<const uint32_t> ATableauGroupes,
                                                              std::span<const uint32_t> ATableauUsers,
                                                              TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // The result of the inner operation is returned as that of the
                                    // element, so details about individual protections are kept
                                    // beneath the resource they concern.
                                    return EnleverProtections(r, ATableauGroupes, ATableauUsers, AOption);
                                  });
}

Ptr<IResultat> TServiceRessource::EnleverToutesLesProtections(uint32_t ANumeroRessource,
                                                              TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  base.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  const TCardinalDynArray groupes =
      ListeAdministresProtectionRessource(base, ANumeroRessource, TypeGenreAdministre::Grp);
  const TCardinalDynArray utilisateurs =
      ListeAdministresProtectionRessource(base, ANumeroRessource, TypeGenreAdministre::User);
  // With no protection at all, an empty Ptr is returned instead of a result, so callers have to
  // allow for it. The right to modify the resource is not asked in that case, since
  // EnleverProtections is not reached.
  if (groupes.empty() && utilisateurs.empty()) return {};
  return EnleverProtections(ANumeroRessource, groupes, utilisateurs, AOption);
}

void TServiceRessource::SupprimerProtection(uint32_t ANumeroProtectionRessource) {
  TXiProtectionRessource& protections = *BaseXiKS()->XiProtectionRessource();
  // The protection row leads to its resource, on which the rights are then checked. The caller
  // gives no resource number, so it cannot name one it may modify while deleting a protection of
  // another.
  const uint32_t ressource = protections.Lire(ANumeroProtectionRessource).NumeroRessource;
  LireModifiable(ressource);
  ExigerSalleNonProtegee(ressource);
  TTransactionService transaction(*this);
  protections.SupprimerArticle(ANumeroProtectionRessource);
  transaction.Terminer(nullptr);
}

// --- logins and passwords --------------------------------------------------------------------

uint32_t TServiceRessource::AuthentifiantDeRessource(uint32_t ARessource) {
  // Returns 0 for a missing resource, for a kind without login and, through the search, for one
  // that has no login row. Callers that must tell these cases apart check the kind beforehand.
  const TypeRessource* r = RangeeOuNil(*BaseXiKS()->XiRessource(), ARessource);
  TypeGenreConnexion connexion = TypeGenreConnexion::GConnex_Professeur;
  if (!r || !ConnexionDeGenre(r->Genre, connexion)) return 0;
  return BaseXiKS()->XiAuthentifiant()->NumeroNetParIndividu(ARessource, connexion);
}

// Changes the web login of a teacher or room. Spaces are stripped and the login enciphered again,
// it must not be empty or belong to another account of the same connection kind, and the write
// itself is left to the login service.
void TServiceRessource::ModifierIdentifiantConnexion(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiant) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource r = base.XiRessource()->Lire(ANumeroRessource);
  TypeGenreConnexion connexion = TypeGenreConnexion::GConnex_Professeur;
  // A kind without web login is a wrong kind, not a missing right.
  if (!ConnexionDeGenre(r.Genre, connexion)) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  // The clear text is held as briefly as possible. Spaces are removed anywhere in it, not just at
  // the ends, so jean dupont becomes jeandupont, and a login made of spaces becomes empty and is
  // refused below.
  QString clair = AIdentifiant.GetValeurEnClair();
  clair.remove(QLatin1Char(' '));
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  // Emptiness is noted before the clear text is wiped, as it could not be read from the variable
  // afterwards. The wiping comes before the checks that may raise, so no exception leaves with the
  // text still in memory here.
  const bool vide = clair.isEmpty();
  EffacerTexteClair(clair);
  const uint32_t authentifiant = AuthentifiantDeRessource(ANumeroRessource);
  // Passing 0 without the optional flag lets the table's own control report the missing login. It
  // comes before the test for an empty text, so a resource with no login gets that error first.
  if (authentifiant == 0) base.XiAuthentifiant()->ControlerArticleExiste(0);
  if (vide) LeverRessource<TResultatBaseModificationImpossible>();
  const uint32_t autre = base.XiAuthentifiant()->NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, connexion);
  // Finding the resource's own login is not a conflict, so sending an unchanged one is accepted.
  // The search is limited to the same connection kind, so a teacher and a room are not compared
  // with each other.
  if (autre != 0 && autre != authentifiant) LeverRessource<TResultatBaseLoginDejaUtilise>();
  ListeProxies()->GetService<IServiceAuthentifiant>()->ModifierLogin(authentifiant, login);
}

void TServiceRessource::EcrireMotDePasse(uint32_t ARessource, const QString& AClair, bool AMasquerMDP) {
  // Common end of the chosen and the generated password. The caller owns the clear text and has to
  // wipe it, also when this method raises, as both callers do with a catch block. Missing
  // publication settings give a length of 0, from which LongueurMinimaleMotDePasse derives the
  // minimum.
  TXiPublicationSurInternet* publication = BaseXiKS()->XiPublicationSurInternet();
  // Checked on the clear text, before anything is enciphered or written.
  if (uint32_t(AClair.size()) < LongueurMinimaleMotDePasse(publication ? publication->LongueurMotDePasse() : 0))
    LeverRessource<TResultatBaseModificationElementImpossible>();
  const uint32_t authentifiant = AuthentifiantDeRessource(ARessource);
  // The kind was already checked by the callers, so 0 here means a teacher or room for which no
  // login row exists. There is then nothing to attach a password to.
  if (authentifiant == 0) LeverRessource<TResultatBaseModificationImpossible>();
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(AClair);
  ListeProxies()->GetService<IServiceAuthentifiant>()->ModifierMotDePasse(authentifiant, motDePasse, AMasquerMDP);
}

void TServiceRessource::ModifierMotDePasse(uint32_t ANumeroRessource, const TypeMotDePasseChiffre& AMotDePasse,
                                           bool AMasquerMDP) {
  const TypeRessource r = BaseXiKS()->XiRessource()->Lire(ANumeroRessource);
  TypeGenreConnexion connexion = TypeGenreConnexion::GConnex_Professeur;
  if (!ConnexionDeGenre(r.Genre, connexion)) LeverRessource<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  VerifierArticleModifiable(TableRessources(), ANumeroRessource);
  QString clair = AMotDePasse.GetValeurEnClair();
  // EffacerTexteClair has to be called explicitly on both ways out. The handler wipes the text and
  // rethrows the same exception, so the caller still sees the original error.
  try {
    EcrireMotDePasse(ANumeroRessource, clair, AMasquerMDP);
  } catch (...) {
    EffacerTexteClair(clair);
    throw;
  }
  EffacerTexteClair(clair);
}

Ptr<IResultat> TServiceRessource::ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauRessources,
                                                              const TypeMotDePasseChiffre& AMotDePasse,
                                                              bool AMasquerMDP, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    // The same password is set on each resource. It stays
                                    // enciphered in the parameter and is deciphered again inside
                                    // each call, so no clear copy lives for the length of the
                                    // loop.
                                    ModifierMotDePasse(r, AMotDePasse, AMasquerMDP);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceRessource::GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau,
                                                                          int32_t ANbCaracteres,
                                                                          TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, TableRessources(), ATableau, AOption,
      [&](uint32_t r) -> Ptr<IResultat> {
        Exiger(Droit::ModifierProf);
        VerifierArticleModifiable(TableRessources(), r);
        TypeGenreConnexion connexion = TypeGenreConnexion::GConnex_Professeur;
        if (!ConnexionDeGenre(BaseXiKS()->XiRessource()->Lire(r).Genre, connexion))
          LeverRessource<TResultatBaseContexteIncorrect>();
        // Drawn by the system's cryptographic generator (54 characters, no repeat).
        if (ANbCaracteres <= 0) LeverRessource<TResultatBaseModificationElementImpossible>();
        // The count has been checked as positive before this conversion, because a negative one
        // would turn into a huge unsigned number: -1 would ask for 4294967295 characters. A new
        // password is drawn for each element, so resources in one call do not share one.
        QString clair = MotDePasseTire(uint32_t(ANbCaracteres), FTirage);
        try {
          // The minimum length is enforced here as well, so a count below the configured minimum
          // fails for the element although the password was generated. The final false is the
          // masking flag, which this operation does not let the caller choose.
          EcrireMotDePasse(r, clair, false);
        } catch (...) {
          EffacerTexteClair(clair);
          throw;
        }
        EffacerTexteClair(clair);
        return {};
      });
}

// --- registration -----------------------------------------------------------------------------

void EnregistrerServiceRessource() { EnregistrerFabriqueServiceKS("TServiceRessource", &FabriquerServiceRessource); }

// The text must be identical to the one used in EnregistrerServiceRessource, as the factory is
// found by this name.
void RetirerServiceRessource() { RetirerFabriqueServiceKS("TServiceRessource"); }

KS_CLASSE_DEFINIE(TServiceRessource)

}  // namespace ks
