/*
 * Applies the changes requested for students: creation, field values, identifiers and logins,
 * photo and cascading deletion. A plain field setter hands a lambda to Ecrire or EcrireSiChange,
 * which check the right, read the whole row, let the lambda alter it and write it back; an array
 * method runs its single-student counterpart through Tableau. Logins and passwords are rows of
 * their own, found from the student's number and changed through the IServiceAuthentifiant taken
 * from the proxy list. Creation and deletion touch several tables, so both open a
 * TTransactionService and must reach Terminer after their last write. A refusal is raised as an
 * exception through Lever or returned as an IResultat, so a caller has to deal with both.
 */
#include "services/people/ServiceEleve.h"

#include <algorithm>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_MoyenneHistorique.h"
#include "model/interfaces/ServiceKS_NoteDEleve.h"
#include "model/interfaces/ServiceKS_Oral.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "services/people/ServiceAuthentifiant.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// Tells, per method and parameter, which table the number refers to. A row without a third value
// takes the default of TypeLiaisonParametre and is used here for students' numbers; ".Elements"
// stands for the entries of an array. Methods and parameters are plain strings, so a rename in the
// interface must be repeated here by hand, odd spellings included (the array parameter of
// GenererAutomatiquementMotDePasseTableau is "ATableau", not "ATableauEleves"). A method with two
// numbers needs two rows: ModifierLieu has one for the student and one for the place.
constexpr LP LiaisonsEleve[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierCivilite", "ANumeroEleve"},
    {"ModifierCivilite", "ANumeroCivilite", TL::Civilite},
    {"ModifierCiviliteTableau", "ATableauEleves.Elements"},
    {"ModifierCiviliteTableau", "ANumeroCivilite", TL::Civilite},
    {"ModifierNom", "ANumeroEleve"},
    {"ModifierNomJF", "ANumeroEleve"},
    {"ModifierPrenom", "ANumeroEleve"},
    {"ModifierNumeroNational", "ANumeroEleve"},
    {"ModifierNumeroSecuriteS", "ANumeroEleve"},
    {"ModifierCleSecuriteS", "ANumeroEleve"},
    {"ModifierCommentaire", "ANumeroEleve"},
    {"ModifierCotisation", "ANumeroEleve"},
    {"ModifierNumeroContrat", "ANumeroEleve"},
    {"ModifierAssurance", "ANumeroEleve"},
    {"ModifierAssurance", "ANumeroAssurance", TL::Assurance},
    {"ModifierMutuelle", "ANumeroEleve"},
    {"ModifierMutuelle", "ANumeroMutuelle", TL::Mutuelle},
    {"ModifierMotifCotisation", "ANumeroEleve"},
    {"ModifierMotifCotisation", "ANumeroMotifCotisation", TL::MotifCotisation},
    {"ModifierDate", "ANumeroEleve"},
    {"ModifierLieu", "ANumeroEleve"},
    {"ModifierLieu", "ANumeroLieu", TL::Lieu},
    {"ModifierLieuTableau", "ATableauEleves.Elements"},
    {"ModifierLieuTableau", "ANumeroLieu", TL::Lieu},
    {"ModifierPays", "ANumeroEleve"},
    {"ModifierPays", "ANumeroPays", TL::Pays},
    {"ModifierPaysTableau", "ATableauEleves.Elements"},
    {"ModifierPaysTableau", "ANumeroPays", TL::Pays},
    {"ModifierSexe", "ANumeroEleve"},
    {"ModifierSexeTableau", "ATableauEleves.Elements"},
    {"ModifierCursus", "ANumeroEleve"},
    {"ModifierRedoublant", "ANumeroEleve"},
    {"ModifierRedoublantTableau", "ATableauEleves.Elements"},
    {"ModifierModaliteAdmission", "ANumeroEleve"},
    {"ModifierModaliteAdmission", "ANumeroModaliteAdmission", TL::ModaliteAdmission},
    {"ModifierModaliteAdmissionTableau", "ATableauEleves.Elements"},
    {"ModifierModaliteAdmissionTableau", "ANumeroModalite", TL::ModaliteAdmission},
    {"ModifierEmail", "ANumeroEleve"},
    {"ModifierAdresse1", "ANumeroEleve"},
    {"ModifierAdresse2", "ANumeroEleve"},
    {"ModifierAdresse3", "ANumeroEleve"},
    {"ModifierAdresse4", "ANumeroEleve"},
    {"ModifierCodePostal", "ANumeroEleve"},
    {"ModifierVille", "ANumeroEleve"},
    {"ModifierVille", "ANumeroVille", TL::Lieu},
    {"ModifierVilleTableau", "ATableauEleves.Elements"},
    {"ModifierVilleTableau", "ANumeroVille", TL::Lieu},
    {"ModifierPaysAdresse", "ANumeroEleve"},
    {"ModifierPaysAdresse", "ANumeroPays", TL::Pays},
    {"ModifierProvinceAdresse", "ANumeroEleve"},
    {"ModifierProvinceAdresse", "ANumeroProvince", TL::Province},
    {"ModifierTelephoneFixe", "ANumeroEleve"},
    {"ModifierTelephonePortable", "ANumeroEleve"},
    {"ModifierTelephonePortableIndicatif", "ANumeroEleve"},
    {"ModifierTelephonePortableIndicatifTableau", "ATableauEleves.Elements"},
    {"ModifierProprio", "ANumeroEleve"},
    {"ModifierProprio", "ANumeroCopieUtilisateur", TL::CopieUtilisateur},
    {"ModifierProprioTableau", "ATableauEleves.Elements"},
    {"ModifierProprioTableau", "ANumeroCopieUtilisateur", TL::CopieUtilisateur},
    {"ModifierReceptionSMS", "ANumeroEleve"},
    {"ModifierReceptionSMSTableau", "ATableauEleves.Elements"},
    {"ModifierDestinataireEnvoiInfo", "ANumeroEleve"},
    {"ModifierDestinataireEnvoiInfoEleveTabeauPourTableau", "ATableauEleves.Elements"},
    {"ModifierIdentifiant", "ANumeroEleve"},
    {"EffacerIdentifiantTableau", "ATableauEleves.Elements"},
    {"ModifierIdentifiantConnexion", "ANumeroEleve"},
    {"ModifierMotDePasse", "ANumeroEleve"},
    {"ModifierMotDePasseDuTableau", "ATableauEleves.Elements"},
    {"AffecterPhoto", "ANumeroEleve"},
    {"AffecterPhoto", "ANumeroPhoto", TL::FichierExterne},
    {"GenererAutomatiquementMotDePasseTableau", "ATableau.Elements"},
    {"ModifierIdentifiantCAS", "ANumeroEleve"},
    {"EffacerIdentifiantCASTableau", "ATableauEleves.Elements"},
    {"ModifierPublication", "ANumeroEleve"},
    {"ModifierPublicationTableau", "ATableauEleves.Elements"},
    {"Supprimer", "ANumeroEleve"},
    {"SupprimerTableau", "ATableauEleves.Elements"},
    // The memberships.
    {"InsererDansLaRessource", "ANumeroEleve"},
    {"InsererDansLaRessource", "ANumeroRessource", TL::Ressource},
    {"InsererDansLaRessource", "ANumeroCree", TL::RelationRessourceEleve},
    {"InsererTableauDansLaRessource", "ATableauEleves.Elements"},
    {"InsererTableauDansLaRessource", "ANumeroRessource", TL::Ressource},
    {"InsererTableauDansTableauRessource", "ATableauEleves.Elements"},
    {"InsererTableauDansTableauRessource", "ATableauRessources.Elements", TL::Ressource},
    {"ModifierDateEntreeDansLaPromoEleve", "ANumeroRelationRessourceEleve", TL::RelationRessourceEleve},
    {"ModifierDateEntreeDansTableauPromoEleve", "ATableauRelRessourcesEleves.Elements", TL::RelationRessourceEleve},
    {"ModifierDateSortieDansLaPromoEleve", "ANumeroRelationRessourceEleve", TL::RelationRessourceEleve},
    {"ModifierDateSortieDansTableauPromoEleve", "ATableauRelRessourcesEleves.Elements", TL::RelationRessourceEleve},
    {"ModifierPromotionsTableau", "ATableauEleves.Elements"},
    {"ModifierPromotionsTableau", "ATabPromosAAjouterSurAnnee.Elements", TL::Ressource},
    {"ModifierPromotionsTableau", "ATabPromosASupprimerSurAnnee.Elements", TL::Ressource},
    {"ModifierPromotionsTableau", "ATabPromosEntree.Elements", TL::Ressource},
    {"ModifierPromotionsTableau", "ATabPromosSortie.Elements", TL::Ressource},
    {"TransfererTableauVersLaRessource", "ATableauEleves.Elements"},
    {"TransfererTableauVersLaRessource", "ANumeroRessourceOrigine", TL::Ressource},
    {"TransfererTableauVersLaRessource", "ANumeroRessourceDest", TL::Ressource},
    {"RetirerDeLaRessource", "ANumeroEleve"},
    {"RetirerDeLaRessource", "ANumeroRessource", TL::Ressource},
    {"RetirerTableauDeLaRessource", "ATableauEleves.Elements"},
    {"RetirerTableauDeLaRessource", "ANumeroRessource", TL::Ressource},
    {"RetirerTableauDuTableauRessources", "ATableauEleves.Elements"},
    {"RetirerTableauDuTableauRessources", "ATableauRessources.Elements", TL::Ressource},
    {"SupprimerTousDesRessourcesTableau", "ATableauRessources.Elements", TL::Ressource},
    {"SupprimerToutesLesPromosDesEtudiantsTableau", "ATableauEleves.Elements"},
    {"SupprimerToutesLesNotesInutilesDesEtudiantsTableau", "ATableauEleves.Elements"},
    {"SupprimerTableauRelationsRessourceEleve", "ATableauRelationsRessourceEleve.Elements", TL::RelationRessourceEleve},
};

// Turns a refusal held as a result into its exception and throws it. The [[noreturn]] lets a
// caller end a branch here without a return value, as LoginEleve does. ARefus must not be null.
[[noreturn]] void Lever(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

// The refusal for a call that cannot be run as asked, whichever student it concerns: a service
// missing from the list, or a password length out of bounds.
[[noreturn]] void LeverContexteEleve() { Lever(Nouveau<TResultatBaseContexteIncorrect>()); }

// The service of interface I from the base's proxy list; a missing one is
// refused rather than skipped (see the header).
template <class I>
Ptr<I> ServiceEleveRequis(TListeProxiesServicesInvocables* AListe) {
  // A null list and a list without the service end in the same refusal, so the callers can use the
  // returned pointer without testing it.
  Ptr<I> service = AListe ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverContexteEleve();
  return service;
}

// Takes its text by value, so the caller's string is left as it was. Just the space character
// goes, wherever it stands: "ab c 1" gives "abc1", while a tab stays.
QString SansEspaces(QString ATexte) {
  ATexte.remove(QLatin1Char(' '));
  return ATexte;
}

// The maker that EnregistrerServiceEleve puts in the creation table. It keeps no reference of its
// own to the service it builds.
void FabriquerServiceEleve(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceEleve>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// ABaseXiKS is dereferenced while the base class is being built, so it must not be null. FEleves
// keeps the student table at hand for the methods below. FTirage is the random source that both
// password makers (Creer and GenererAutomatiquementMotDePasseTableau) pass to MotDePasseTire.
TServiceEleve::TServiceEleve(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEleve(), IServiceEleve::IID, LiaisonsEleve),
      FEleves(ABaseXiKS->XiEleve()),
      FTirage(&EntierAleatoire) {}

// Static, so the links can be read without building a service; it is the same table the
// constructor hands to its base class.
std::span<const TypeLiaisonParametre> TServiceEleve::LiaisonsDeclarees() { return LiaisonsEleve; }

// --- frames -----------------------------------------------------------------------------------

template <class F>
void TServiceEleve::Ecrire(uint32_t ANumero, F&& AModifier) {
  // The frame of the unconditional setters. The right comes before the read, so a user without it
  // is refused before the student's row is looked at.
  Exiger(Droit::ModifierEleve);
  // The whole row is read, not just the field to change, because the whole row is written back: a
  // field the lambda leaves alone keeps its stored value.
  TypeEleve e;
  FEleves->LireArticle(ANumero, e);
  AModifier(e);
  // Reached only when the lambda returns normally. A lambda that throws, for instance because the
  // place it was given does not exist, leaves the stored row as it was. An unchanged value is
  // written again, unlike in EcrireSiChange.
  FEleves->ModifierArticle(ANumero, e);
}

// Same frame as Ecrire, but the lambda answers whether it changed anything, and false skips the
// write. The result is null on each normal return, since refusals met here arrive as exceptions;
// it exists because the interface methods built on it return an IResultat.
template <class F>
Ptr<IResultat> TServiceEleve::EcrireSiChange(uint32_t ANumero, F&& AModifier) {
  Exiger(Droit::ModifierEleve);
  TypeEleve e;
  FEleves->LireArticle(ANumero, e);
  if (AModifier(e)) FEleves->ModifierArticle(ANumero, e);
  return nullptr;
}

// The frame of the array setters: AEtape is run for a student's number by
// ExecuterOperationTableau, which receives AOption unchanged. No transaction is requested for the
// array itself (Aucune). The step is usually the single setter, so the right and the checks are
// applied again for the student at hand.
template <class F>
Ptr<IResultat> TServiceEleve::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                      F&& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FEleves,
                                  ANumeros, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    // Two shapes of step are accepted. One that returns nothing
                                    // reports its refusals by exception, so a normal end is turned
                                    // into a null result. The test must be "if constexpr": with a
                                    // void step the other branch would not compile, as there would
                                    // be no value to return.
                                    if constexpr (std::is_same_v<decltype(AEtape(n)), void>) {
                                      AEtape(n);
                                      return nullptr;
                                    } else {
                                      // A step with a result, such as ModifierReceptionSMS, passes
                                      // its refusal on as a value, so it must not be dropped here.
                                      return AEtape(n);
                                    }
                                  });
}

// The password length set in the publication settings, or 0 when the base has no such table. The
// two minimums below start from it.
uint32_t TServiceEleve::LongueurParametree() {
  TXiPublicationSurInternet* publication = BaseXiKS()->XiPublicationSurInternet();
  return publication ? publication->LongueurMotDePasse() : 0;
}

// The least length of a password drawn by the program: the setting, but not under 8. A setting of
// 0 or 6 gives 8, a setting of 12 gives 12. The explicit <uint32_t> is needed because the two
// arguments have different types.
uint32_t TServiceEleve::LongueurMinimaleGeneree() { return std::max<uint32_t>(LongueurParametree(), 8); }

// The least length of a password typed by a user. The rule is that of LongueurMinimaleMotDePasse,
// kept apart from the floor of 8 for drawn passwords, so the two need not agree.
uint32_t TServiceEleve::LongueurMinimaleSaisie() { return LongueurMinimaleMotDePasse(LongueurParametree()); }

// Finds the number of the student's login and does not return when there is none, so a caller may
// use the result without testing for 0. AInexistant picks the refusal: true raises a missing-row
// exception on the login table, false raises TResultatBaseModificationImpossible.
uint32_t TServiceEleve::LoginEleve(uint32_t ANumeroEleve, bool AInexistant) {
  const uint32_t login = BaseXiKS()->Requetes().Eleves->GetAuthentifiantDEleve(ANumeroEleve);
  if (login == 0) {
    if (AInexistant) throw EExceptionArticleInexistant(BaseXiKS()->XiAuthentifiant(), 0);
    Lever(Nouveau<TResultatBaseModificationImpossible>());
  }
  return login;
}

// Sets a password given in clear. The login is looked up first, so a student without one is
// refused before the text is enciphered. ATexte is a const reference and is not wiped here: that
// stays the caller's task.
void TServiceEleve::EcrireMotDePasse(uint32_t ANumeroEleve, const QString& ATexte, bool AMasquerMDP) {
  const uint32_t login = LoginEleve(ANumeroEleve, false);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(ATexte);
  ServiceEleveRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, motDePasse, AMasquerMDP);
}

// --- creation -----------------------------------------------------------------------------------

void TServiceEleve::Creer(const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe,
                          uint32_t& ANumeroCree) {
  // Zeroed at once and filled after the transaction has ended, so a refused creation leaves 0 and
  // not the number of a row that was taken back.
  ANumeroCree = 0;
  // Covers the student's row and the login's row together: if the login cannot be created, the
  // student must not remain without it.
  TTransactionService transaction(*this);
  Exiger(Droit::CreerEleve);
  // Asked for before the first write, so a missing service is refused while there is nothing to
  // undo.
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceEleveRequis<IServiceAuthentifiant>(ListeProxies());
  TypeEleve e;
  FEleves->InitialiserNouvelArticle(e);
  e.Nom = ANom;
  e.Prenom = APrenom;
  e.InfoNaissance.Date = ADate;
  e.InfoNaissance.Sexe = ASexe;
  // The row has to exist before the login, which is created for this number.
  const uint32_t cree = FEleves->CreerArticle(e);
  // A new student gets a drawn password of the least length allowed: 8 characters with a setting
  // of 6, 10 with a setting of 10.
  QString clair = MotDePasseTire(LongueurMinimaleGeneree(), FTirage);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(clair);
  // The clear text is wiped as soon as the enciphered value has been made from it; from here on
  // only motDePasse is used.
  EffacerTexteClair(clair);
  QString unique;
  // The login is worked out from the surname alone; the first name plays no part in the call.
  // LoginUnique writes its answer into its last argument.
  BaseXiKS()->XiAuthentifiant()->LoginUnique(ANom, TypeGenreConnexion::GConnex_Eleve, unique);
  TypeLoginChiffre login;
  login.SetValeurEnClair(unique);
  uint32_t numeroLogin = 0;
  // The login is of kind GAut_Net, the ordinary one; ModifierIdentifiantCAS creates the GAut_CAS
  // kind for the same type of connection. numeroLogin is there because the call needs somewhere to
  // put the number, and it is not read afterwards.
  authentifiants->Creer(cree, TypeGenreConnexion::GConnex_Eleve, TypeGenreAuthentifiant::GAut_Net, login, motDePasse,
                        numeroLogin);
  // The null result reports that there is no refusal. It has to follow the last write and come
  // before the number is given to the caller.
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// --- field setters ------------------------------------------------------------------------------

void TServiceEleve::ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.NumeroCivilite = ANumeroCivilite; });
}

// Calls the single setter student by student, so an array change and a single change keep the same
// rules. The other array setters follow this pattern, and a check added to a single setter
// therefore holds for its array form too.
Ptr<IResultat> TServiceEleve::ModifierCiviliteTableau(std::span<const uint32_t> ATableauEleves,
                                                      uint32_t ANumeroCivilite, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierCivilite(n, ANumeroCivilite); });
}

void TServiceEleve::ModifierNom(uint32_t ANumeroEleve, const QString& ANom) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Nom = ANom; });
}

void TServiceEleve::ModifierNomJF(uint32_t ANumeroEleve, const QString& ANom) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.NomJF = ANom; });
}

void TServiceEleve::ModifierPrenom(uint32_t ANumeroEleve, const QString& APrenom) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Prenom = APrenom; });
}

// Changes the national number while keeping it unique among students. A number held by someone
// else is a returned refusal, not an exception, so the caller must look at the result.
Ptr<IResultat> TServiceEleve::ModifierNumeroNational(uint32_t ANumeroEleve, const QString& ANumeroNational) {
  Exiger(Droit::ModifierEleve);
  TypeEleve e;
  FEleves->LireArticle(ANumeroEleve, e);
  // Setting the number the student already has is a success without a search or a write.
  if (e.NumeroNational == ANumeroNational) return nullptr;
  // An empty number erases the present one. It is left out of the search, since several students
  // may have no number.
  if (!ANumeroNational.isEmpty()) {
    TypeEleve cle;
    cle.NumeroNational = ANumeroNational;
    bool pris = false;
    // Walks the index on its first key field, starting from a row that holds just the wanted
    // number. The visitor returns true to go on and false to stop. If student 5 asks for "123" and
    // student 9 holds it, the visit of row 9 sets pris and ends the walk. Stopping matters: a
    // further visit would overwrite pris. The value is compared again in the visitor, so an index
    // entry that is not exactly equal does not count as a conflict.
    ParcourirCle(FEleves->IndexNumeroNational(), cle, 1, [&](uint32_t ANumero, const TypeEleve& AAutre) {
      pris = ANumero != ANumeroEleve && AAutre.NumeroNational == ANumeroNational;
      return !pris;
    });
    // Nothing has been written yet; e is still a local copy with the old number.
    if (pris) return Nouveau<TResultatBaseModificationElementImpossible>();
  }
  e.NumeroNational = ANumeroNational;
  FEleves->ModifierArticle(ANumeroEleve, e);
  return nullptr;
}

// The lambda assigns and answers in one expression. With "12" stored and "12" asked, the
// comparison is false, the right side is skipped and no write follows. With "13" asked, the comma
// expression assigns "13" and yields true, so EcrireSiChange writes the row. The next four setters
// use the same form.
Ptr<IResultat> TServiceEleve::ModifierNumeroSecuriteS(uint32_t ANumeroEleve, const QString& ANumeroSecuriteS) {
  return EcrireSiChange(ANumeroEleve, [&](TypeEleve& e) {
    return e.NumeroSecuriteS != ANumeroSecuriteS && (e.NumeroSecuriteS = ANumeroSecuriteS, true);
  });
}

Ptr<IResultat> TServiceEleve::ModifierCleSecuriteS(uint32_t ANumeroEleve, const QString& ACleSecuriteS) {
  return EcrireSiChange(ANumeroEleve, [&](TypeEleve& e) {
    return e.CleSecuriteS != ACleSecuriteS && (e.CleSecuriteS = ACleSecuriteS, true);
  });
}

Ptr<IResultat> TServiceEleve::ModifierCommentaire(uint32_t ANumeroEleve, const QString& ACommentaire) {
  return EcrireSiChange(ANumeroEleve, [&](TypeEleve& e) {
    return e.Commentaire != ACommentaire && (e.Commentaire = ACommentaire, true);
  });
}

Ptr<IResultat> TServiceEleve::ModifierCotisation(uint32_t ANumeroEleve, const TypeCotisation& ACotisation) {
  return EcrireSiChange(ANumeroEleve, [&](TypeEleve& e) {
    return e.Cotisation != ACotisation && (e.Cotisation = ACotisation, true);
  });
}

Ptr<IResultat> TServiceEleve::ModifierNumeroContrat(uint32_t ANumeroEleve, const QString& ANumeroContrat) {
  return EcrireSiChange(ANumeroEleve, [&](TypeEleve& e) {
    return e.NumeroContrat != ANumeroContrat && (e.NumeroContrat = ANumeroContrat, true);
  });
}

void TServiceEleve::ModifierAssurance(uint32_t ANumeroEleve, uint32_t ANumeroAssurance) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.NumeroAssurance = ANumeroAssurance; });
}

void TServiceEleve::ModifierMutuelle(uint32_t ANumeroEleve, uint32_t ANumeroMutuelle) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.NumeroMutuelle = ANumeroMutuelle; });
}

void TServiceEleve::ModifierMotifCotisation(uint32_t ANumeroEleve, uint32_t ANumeroMotifCotisation) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.MotifCotisation = ANumeroMotifCotisation; });
}

void TServiceEleve::ModifierDate(uint32_t ANumeroEleve, TDateTime ADate) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.InfoNaissance.Date = ADate; });
}

// The place is checked inside the lambda, hence after the right and the student's row, and before
// the assignment. A place that fails the check raises out of Ecrire and the row is not written.
// The setters for country, admission, town and province are built the same way.
void TServiceEleve::ModifierLieu(uint32_t ANumeroEleve, uint32_t ANumeroLieu) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiLieu()->ControlerArticleExiste(ANumeroLieu, true);
    e.InfoNaissance.NumeroLieu = ANumeroLieu;
  });
}

Ptr<IResultat> TServiceEleve::ModifierLieuTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroLieu,
                                                  TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierLieu(n, ANumeroLieu); });
}

// This country goes to the nationality held with the birth details. The country of the postal
// address is another field, set by ModifierPaysAdresse, though both numbers are checked in the
// same table.
void TServiceEleve::ModifierPays(uint32_t ANumeroEleve, uint32_t ANumeroPays) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
    e.InfoNaissance.Nationalite = ANumeroPays;
  });
}

Ptr<IResultat> TServiceEleve::ModifierPaysTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroPays,
                                                  TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierPays(n, ANumeroPays); });
}

void TServiceEleve::ModifierSexe(uint32_t ANumeroEleve, bool ASexe) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.InfoNaissance.Sexe = ASexe; });
}

Ptr<IResultat> TServiceEleve::ModifierSexeTableau(std::span<const uint32_t> ATableauEleves, bool ASexe,
                                                  TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierSexe(n, ASexe); });
}

void TServiceEleve::ModifierCursus(uint32_t ANumeroEleve, const QString& ACursus) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.InfoAnnee.Cursus = ACursus; });
}

void TServiceEleve::ModifierRedoublant(uint32_t ANumeroEleve, bool ARedoublant) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.InfoAnnee.Redoublant = ARedoublant; });
}

Ptr<IResultat> TServiceEleve::ModifierRedoublantTableau(std::span<const uint32_t> ATableauEleves, bool ARedoublant,
                                                        TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierRedoublant(n, ARedoublant); });
}

// Stored with the details of the year, beside the cursus and the repeat flag, not with the birth
// details.
void TServiceEleve::ModifierModaliteAdmission(uint32_t ANumeroEleve, uint32_t ANumeroModaliteAdmission) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiModaliteAdmission()->ControlerArticleExiste(ANumeroModaliteAdmission, true);
    e.InfoAnnee.NumeroModaliteAdmission = ANumeroModaliteAdmission;
  });
}

Ptr<IResultat> TServiceEleve::ModifierModaliteAdmissionTableau(std::span<const uint32_t> ATableauEleves,
                                                               uint32_t ANumeroModalite,
                                                               TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierModaliteAdmission(n, ANumeroModalite); });
}

void TServiceEleve::ModifierEmail(uint32_t ANumeroEleve, const QString& AEmail) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Email = AEmail; });
}

void TServiceEleve::ModifierAdresse1(uint32_t ANumeroEleve, const QString& AAdresse1) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Adresse.Adresse1 = AAdresse1; });
}

void TServiceEleve::ModifierAdresse2(uint32_t ANumeroEleve, const QString& AAdresse2) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Adresse.Adresse2 = AAdresse2; });
}

void TServiceEleve::ModifierAdresse3(uint32_t ANumeroEleve, const QString& AAdresse3) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Adresse.Adresse3 = AAdresse3; });
}

void TServiceEleve::ModifierAdresse4(uint32_t ANumeroEleve, const QString& AAdresse4) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Adresse.Adresse4 = AAdresse4; });
}

void TServiceEleve::ModifierCodePostal(uint32_t ANumeroEleve, const QString& ACodePostal) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Adresse.CodePostal = ACodePostal; });
}

// A town is a row of the places table, the one ModifierLieu uses for the birthplace, which is why
// the check goes through XiLieu and the link table says TL::Lieu.
void TServiceEleve::ModifierVille(uint32_t ANumeroEleve, uint32_t ANumeroVille) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiLieu()->ControlerArticleExiste(ANumeroVille, true);
    e.Adresse.Ville = ANumeroVille;
  });
}

Ptr<IResultat> TServiceEleve::ModifierVilleTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroVille,
                                                   TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierVille(n, ANumeroVille); });
}

void TServiceEleve::ModifierPaysAdresse(uint32_t ANumeroEleve, uint32_t ANumeroPays) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
    e.Adresse.NumeroPays = ANumeroPays;
  });
}

void TServiceEleve::ModifierProvinceAdresse(uint32_t ANumeroEleve, uint32_t ANumeroProvince) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) {
    BaseXiKS()->XiProvince()->ControlerArticleExiste(ANumeroProvince, true);
    e.Adresse.NumeroProvince = ANumeroProvince;
  });
}

void TServiceEleve::ModifierTelephoneFixe(uint32_t ANumeroEleve, const QString& ATelephone) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Telephone.Fixe = ATelephone; });
}

// The mobile number and its dialling prefix are two fields with a setter each.
// ModifierReceptionSMS looks at the number alone when it decides whether messages can be turned
// on.
void TServiceEleve::ModifierTelephonePortable(uint32_t ANumeroEleve, const QString& ATelephone) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Telephone.Portable.Numero = ATelephone; });
}

void TServiceEleve::ModifierTelephonePortableIndicatif(uint32_t ANumeroEleve, const QString& AIndicatif) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Telephone.Portable.Indicatif = AIndicatif; });
}

Ptr<IResultat> TServiceEleve::ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauEleves,
                                                                        const QString& AIndicatif,
                                                                        TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierTelephonePortableIndicatif(n, AIndicatif); });
}

void TServiceEleve::ModifierProprio(uint32_t ANumeroEleve, uint32_t ANumeroCopieUtilisateur) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.Proprietaire = ANumeroCopieUtilisateur; });
}

Ptr<IResultat> TServiceEleve::ModifierProprioTableau(std::span<const uint32_t> ATableauEleves,
                                                     uint32_t ANumeroCopieUtilisateur,
                                                     TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierProprio(n, ANumeroCopieUtilisateur); });
}

// Turns text messages on or off. It does not use EcrireSiChange, because it has a refusal to
// return between the comparison and the write.
Ptr<IResultat> TServiceEleve::ModifierReceptionSMS(uint32_t ANumeroEleve, bool AAvecReceptionSMS) {
  Exiger(Droit::ModifierEleve);
  TypeEleve e;
  FEleves->LireArticle(ANumeroEleve, e);
  // The comparison comes before the telephone test: a student whose setting is already the one
  // asked for gets a plain success, with or without a number.
  if (bool(e.AvecReceptionSMS) == AAvecReceptionSMS) return nullptr;
  // Only turning messages on needs a mobile number; turning them off is accepted without one.
  if (AAvecReceptionSMS && e.Telephone.Portable.Numero.isEmpty())
    return Nouveau<TResultatBaseSMSimpossibleEtudiantSansNoTelephone>();
  e.AvecReceptionSMS = AAvecReceptionSMS;
  FEleves->ModifierArticle(ANumeroEleve, e);
  return nullptr;
}

Ptr<IResultat> TServiceEleve::ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauEleves,
                                                          bool AAvecReceptionSMS, TypeOptionOperationTableau AOption) {
  // The step returns the setter's result, so a student without a mobile number is reported to the
  // array operation as a refusal instead of passing for a success.
  return Tableau(ATableauEleves, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return ModifierReceptionSMS(n, AAvecReceptionSMS); });
}

void TServiceEleve::ModifierDestinataireEnvoiInfo(uint32_t ANumeroEleve, bool ADestinataireEnvoiInfo) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.DestinataireEnvoiInfo = ADestinataireEnvoiInfo; });
}

Ptr<IResultat> TServiceEleve::ModifierDestinataireEnvoiInfoEleveTabeauPourTableau(
    std::span<const uint32_t> ATableauEleves, bool ADestinataireEnvoiInfo, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption,
                 [&](uint32_t n) { ModifierDestinataireEnvoiInfo(n, ADestinataireEnvoiInfo); });
}

void TServiceEleve::ModifierPublication(uint32_t ANumeroEleve, bool AEstPublie) {
  Ecrire(ANumeroEleve, [&](TypeEleve& e) { e.EstPublie = AEstPublie; });
}

Ptr<IResultat> TServiceEleve::ModifierPublicationTableau(std::span<const uint32_t> ATableauEleves, bool AEstPublie,
                                                         TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierPublication(n, AEstPublie); });
}

// Written out instead of using Ecrire because the student must also pass VerifierArticleModifiable
// before the row is read. The photo is a row of the external files table and must exist before its
// number is stored.
void TServiceEleve::AffecterPhoto(uint32_t ANumeroEleve, uint32_t ANumeroPhoto) {
  Exiger(Droit::ModifierEleve);
  VerifierArticleModifiable(FEleves, ANumeroEleve);
  TypeEleve e;
  FEleves->LireArticle(ANumeroEleve, e);
  BaseXiKS()->XiFichierExterne()->ControlerArticleExiste(ANumeroPhoto, true);
  e.NumeroPhoto = ANumeroPhoto;
  FEleves->ModifierArticle(ANumeroEleve, e);
}

// --- identifiers and logins -----------------------------------------------------------------------

void TServiceEleve::ModifierIdentifiant(uint32_t ANumeroEleve, const QString& AIdentifiant) {
  // The row is read before the right is checked, so an unknown student is reported first, whatever
  // the user's rights. The copy read here is the one written at the end.
  TypeEleve e;
  FEleves->LireArticle(ANumeroEleve, e);
  Exiger(Droit::ModifierEleve);
  // An empty identifier erases the present one and needs no search for a holder.
  if (!AIdentifiant.isEmpty()) {
    const uint32_t titulaire = BaseXiKS()->Requetes().Eleves->ChercherEleveParIdentifiant(AIdentifiant);
    // Three outcomes of the search: the student himself, and there is nothing to write; 0, and the
    // identifier is free; another student, and the change is refused.
    if (titulaire == ANumeroEleve) return;
    if (titulaire != 0) Lever(Nouveau<TResultatBaseIdentifiantDejaAffecte>());
  }
  e.Identifiant = AIdentifiant;
  FEleves->ModifierArticle(ANumeroEleve, e);
}

// Erasing is setting an empty identifier, which takes the branch of ModifierIdentifiant that skips
// the search for a holder.
Ptr<IResultat> TServiceEleve::EffacerIdentifiantTableau(std::span<const uint32_t> ATableauEleves,
                                                        TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierIdentifiant(n, QString()); });
}

// Changes the text of an existing login; it does not create one. The checks run in this order:
// right, student, login present, text not empty, text not used by another student.
void TServiceEleve::ModifierIdentifiantConnexion(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiant) {
  Exiger(Droit::ModifierEleve);
  FEleves->ControlerArticleExiste(ANumeroEleve);
  // Spaces are removed before both the search and the storing, so the text checked for another
  // holder is the text kept: "ab cd" is searched and stored as "abcd".
  QString clair = SansEspaces(AIdentifiant.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  // With true, a student without a login gets the missing-row exception. This comes before the
  // test for an empty text, so it is the refusal seen when both apply.
  const uint32_t numeroLogin = LoginEleve(ANumeroEleve, true);
  // Tested after the spaces are gone, so a text made of spaces alone is refused as well.
  if (clair.isEmpty()) Lever(Nouveau<TResultatBaseModificationImpossible>());
  const uint32_t titulaire = BaseXiKS()->Requetes().Eleves->ChercherEleveParLogin(clair);
  // The search was the last use of the clear text, so it is wiped before the refusal below can
  // leave the method; the enciphered copy in login is what gets stored.
  EffacerTexteClair(clair);
  // Finding the student himself is not a conflict: the call goes on and the login is written
  // again.
  if (titulaire != 0 && titulaire != ANumeroEleve) Lever(Nouveau<TResultatBaseLoginDejaUtilise>());
  ServiceEleveRequis<IServiceAuthentifiant>(ListeProxies())->ModifierLogin(numeroLogin, login);
}

// Stores a password typed by a user. It is deciphered just to measure it, and the value handed to
// the login service is the enciphered one received.
void TServiceEleve::ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse,
                                       bool AMasquerMDP) {
  Exiger(Droit::ModifierEleve);
  VerifierArticleModifiable(FEleves, ANumeroEleve);
  QString clair = AMotDePasse.GetValeurEnClair();
  // The answer is kept in a flag so that the clear text can be wiped before a possible refusal.
  // Moving the throw up would leave the text unwiped on that path.
  const bool tropCourt = uint32_t(clair.size()) < LongueurMinimaleSaisie();
  EffacerTexteClair(clair);
  if (tropCourt) Lever(Nouveau<TResultatBaseModificationElementImpossible>());
  const uint32_t login = LoginEleve(ANumeroEleve, false);
  ServiceEleveRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, AMotDePasse, AMasquerMDP);
}

// Gives the same password to the students of the array. The length is measured again at each step,
// so a password that is too short is refused for the student at hand, not for the call as a whole.
Ptr<IResultat> TServiceEleve::ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauEleves,
                                                          const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP,
                                                          TypeOptionOperationTableau AOption) {
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierMotDePasse(n, AMotDePasse, AMasquerMDP); });
}

// Draws a password of the requested length for a student and sets it. With a setting of 6 the
// floor is 8, so 7 is refused; with a setting of 10, 9 is refused. The limits are cast to signed
// so that a negative length falls under the floor.
Ptr<IResultat> TServiceEleve::GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau,
                                                                      int32_t ANbCaracteres,
                                                                      TypeOptionOperationTableau AOption) {
  // A length outside the policy is the call's fault: refused before any student.
  if (ANbCaracteres < int32_t(LongueurMinimaleGeneree()) || ANbCaracteres > int32_t(cLongueurMaximaleMotDePasse))
    LeverContexteEleve();
  // The draw is inside the step, so a new one is made for the next student. The bounds tested
  // above are what make the conversion of ANbCaracteres to unsigned keep its value.
  return Tableau(ATableau, AOption, [&](uint32_t n) {
    Exiger(Droit::ModifierEleve);
    VerifierArticleModifiable(FEleves, n);
    QString clair = MotDePasseTire(uint32_t(ANbCaracteres), FTirage);
    EcrireMotDePasse(n, clair, false);
    // EcrireMotDePasse leaves its argument as it is, so the wiping is done by this step.
    EffacerTexteClair(clair);
  });
}

// Sets or erases the student's CAS identifier, kept as a login of its own kind. A text that is
// empty once its spaces are removed means erase. A student without an identifier gets a new login;
// one who has an identifier cannot be given a different one directly: it must be erased first, in
// a call of its own.
void TServiceEleve::ModifierIdentifiantCAS(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiantCAS) {
  VerifierArticleModifiable(FEleves, ANumeroEleve);
  Exiger(Droit::ModifierEleve);
  FEleves->ControlerArticleExiste(ANumeroEleve);
  QString clair = SansEspaces(AIdentifiantCAS.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const TRequetesEleves& requetes = *BaseXiKS()->Requetes().Eleves;
  const bool vide = clair.isEmpty();
  // An empty text is not searched, and the 0 put in its place lets it pass the two tests on the
  // holder below.
  const uint32_t titulaire = vide ? 0 : requetes.ChercherEleveParIdentifiantCAS(clair);
  EffacerTexteClair(clair);
  const uint32_t actuel = requetes.GetAuthentifiantCASDEleve(ANumeroEleve);
  if (titulaire == ANumeroEleve) return;  // his own identifier again: nothing to change
  if (titulaire != 0) Lever(Nouveau<TResultatBaseIdentifiantDejaAffecte>());
  // For example, a student holding "a1" who is given "b2" is refused here when "b2" is free, and
  // by the line above when another student has it.
  if (!vide && actuel != 0) Lever(Nouveau<TResultatBaseIdentifiantCASDejaAffecte>());
  // Nothing to erase counts as a success, so an array erase does not fail on students who have no
  // CAS identifier.
  if (vide && actuel == 0) return;
  // The service is asked for once a change is certain, so the calls that return early above do not
  // depend on it.
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceEleveRequis<IServiceAuthentifiant>(ListeProxies());
  if (vide) {
    authentifiants->Supprimer(actuel);
    return;
  }
  // The new login gets a default password value, since no password is supplied to this method. The
  // number created is not used.
  uint32_t cree = 0;
  authentifiants->Creer(ANumeroEleve, TypeGenreConnexion::GConnex_Eleve, TypeGenreAuthentifiant::GAut_CAS, login,
                        TypeMotDePasseChiffre{}, cree);
}

Ptr<IResultat> TServiceEleve::EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauEleves,
                                                           TypeOptionOperationTableau AOption) {
  // One default login serves the whole array. Its clear value must be empty for
  // ModifierIdentifiantCAS to take its erasing branch.
  const TypeLoginChiffre vide;
  return Tableau(ATableauEleves, AOption, [&](uint32_t n) { ModifierIdentifiantCAS(n, vide); });
}

// --- deletion -------------------------------------------------------------------------------------

void TServiceEleve::Supprimer(uint32_t ANumeroEleve) {
  using O = TypeOptionOperationTableau;
  // Deletes a student with what depends on him, in three stages: find the services and the facts
  // that decide which ones are needed, open the transaction, then delete the dependent rows and
  // last the student. A new dependent table needs its service fetched in the first stage and its
  // rows removed in the last one, before the student's row.
  Exiger(Droit::SupprimerEleve);
  FEleves->ControlerArticleExiste(ANumeroEleve);
  TListeProxiesServicesInvocables* liste = ListeProxies();
  // Every service the cascade needs, before anything changes.
  const Ptr<IServiceFamille> familles = ServiceEleveRequis<IServiceFamille>(liste);
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceEleveRequis<IServiceAuthentifiant>(liste);
  const Ptr<IServiceLettreEnvoyee> lettres = ServiceEleveRequis<IServiceLettreEnvoyee>(liste);
  const Ptr<IServiceSMSEnvoye> sms = ServiceEleveRequis<IServiceSMSEnvoye>(liste);
  const Ptr<IServiceAbsenceEleve> absences = ServiceEleveRequis<IServiceAbsenceEleve>(liste);
  const Ptr<IServiceRelationEleveResponsable> responsables = ServiceEleveRequis<IServiceRelationEleveResponsable>(liste);
  const Ptr<IServiceNoteDEleve> notes = ServiceEleveRequis<IServiceNoteDEleve>(liste);
  const Ptr<IServiceAppreciation> appreciations = ServiceEleveRequis<IServiceAppreciation>(liste);
  const Ptr<IServiceOral> oraux = ServiceEleveRequis<IServiceOral>(liste);
  TBaseXiKS* base = BaseXiKS();
  TXiRelationHistoriqueRessourceEleve* historique = base->XiRelationHistoriqueRessourceEleve();
  // Read before the transaction because the list decides whether the service of past averages is
  // needed. The same list drives the loop near the end.
  const TCardinalDynArray liensHistoriques = historique->IdentsParEleve(ANumeroEleve, TypeGenreTableHistorique::TH_Eleve);
  // A student without history does not need this service, so its absence must not block his
  // deletion. The pointer is then null, and the loop that uses it has nothing to go through.
  const Ptr<IServiceMoyenneHistorique> moyennes =
      liensHistoriques.empty() ? Ptr<IServiceMoyenneHistorique>() : ServiceEleveRequis<IServiceMoyenneHistorique>(liste);
  // Same arrangement for the photo: the service is required only if there is one, and a null
  // pointer later means there is nothing to delete.
  const bool avecPhoto = base->Requetes().Photo->AUnePhoto(ANumeroEleve, TRequetesPhoto::GenrePhotoEleve);
  const Ptr<IServicePhoto> photos = avecPhoto ? ServiceEleveRequis<IServicePhoto>(liste) : Ptr<IServicePhoto>();

  // Opened after the last required service has been found. From here on a refusal that is raised
  // leaves the method before Terminer, so the steps already done are not confirmed.
  TTransactionService transaction(*this);
  // The memberships of classes, TD groups and options, with what they alone held.
  for (const uint32_t ressource : base->XiRelationRessourceEleve()->NumerosRessourcesDeEleve(ANumeroEleve))
    RetirerRelationsDeLaRessource(ANumeroEleve, ressource, O::OOT_AnnulerSiErreur, false, true);
  familles->EnleverSousFamillesAElementDuGenre(TypeGenreFamilles::GF_Eleves, ANumeroEleve, O::OOT_AnnulerSiErreur);
  // Chosen by type of connection and not by kind of login, so this takes the ordinary login made
  // by Creer as well as the one made by ModifierIdentifiantCAS.
  for (const uint32_t login :
       base->XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(ANumeroEleve, TypeGenreConnexion::GConnex_Eleve))
    authentifiants->Supprimer(login);
  // A student can be the subject of a letter or the one it is sent to, and the service is left to
  // deal with both cases. The next call does the same for text messages.
  lettres->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Etudiant, ANumeroEleve);
  sms->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Etudiant, ANumeroEleve);
  const TCardinalDynArray absencesEleve = base->XiAbsenceEleve()->IdentsParEleve(ANumeroEleve);
  // Skipping the call on an empty list avoids starting an array operation with nothing to do; the
  // blocks for guardians and appraisals do the same.
  if (!absencesEleve.empty()) {
    const Ptr<IResultat> r = absences->SupprimerTableau(absencesEleve, O::OOT_AnnulerSiErreur);
    // This service can return a refusal as a value. It has to be raised here, or the deletion
    // would carry on and remove the student while his absences remain. A null result or one that
    // is not an error lets the cascade continue.
    if (r && r->EstErreur()) Lever(r);
  }
  // These are the links between the student and his guardians; the guardians' own rows are not
  // deleted by this method.
  const TCardinalDynArray relations = base->XiRelationEleveResponsable()->IdentsParEleve(ANumeroEleve);
  if (!relations.empty()) {
    const Ptr<IResultat> r = responsables->SupprimerTableau(relations, O::OOT_AnnulerSiErreur);
    if (r && r->EstErreur()) Lever(r);
  }
  if (photos) photos->SupprimerPhotoIndividu(ANumeroEleve, TypeGenreIndividu::GI_Etudiant);
  // The grading rows: marks, appraisals, bonuses and period records, orals, history.
  for (const uint32_t note : base->XiNoteDEleve()->IdentsParEleve(ANumeroEleve)) notes->Supprimer(note);
  const TCardinalDynArray appreciationsEleve = base->XiAppreciation()->IdentsParEleve(ANumeroEleve);
  if (!appreciationsEleve.empty()) {
    const Ptr<IResultat> r = appreciations->SupprimerTableau(appreciationsEleve, O::OOT_AnnulerSiErreur);
    if (r && r->EstErreur()) Lever(r);
  }
  // These rows and the period records that follow are deleted straight through their tables,
  // without a service in between.
  const TCardinalDynArray bonifications = base->XiRelationEleveServiceNotation()->IdentsParEleve(ANumeroEleve);
  if (!bonifications.empty()) base->XiRelationEleveServiceNotation()->SupprimerArticles(bonifications);
  const TCardinalDynArray bilans = base->XiRelationEleveRessourcePeriodeNotation()->IdentsParEleve(ANumeroEleve);
  if (!bilans.empty()) base->XiRelationEleveRessourcePeriodeNotation()->SupprimerArticles(bilans);
  oraux->SupprimerRelationOralEleve(ANumeroEleve);
  // The averages go before the link, because they are found through the link's number. For a link
  // 4 with averages 10 and 11, those two are deleted first, then link 4.
  for (const uint32_t lien : liensHistoriques) {
    const TCardinalDynArray siennes = base->XiMoyenneHistorique()->IdentsParRelationRessourceEleve(lien);
    if (!siennes.empty()) moyennes->Supprimer(siennes, O::OOT_AnnulerSiErreur);
    historique->SupprimerArticle(lien);
  }
  // Last of the deletions, since the steps above look up their rows by this student's number.
  FEleves->SupprimerArticle(ANumeroEleve);
  transaction.Terminer(nullptr);
}

// Supprimer opens a transaction for the student it deletes, and none is requested for the array
// (Aucune). The step returns null because Supprimer reports a refusal by exception. The operation
// is declared as a Suppression, where the setters going through Tableau declare a Modification.
Ptr<IResultat> TServiceEleve::SupprimerTableau(std::span<const uint32_t> ATableauEleves,
                                               TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

// The numbers are gathered into a list before the first deletion, so the table is not walked while
// its rows disappear. The right is not tested here but in Supprimer, student by student.
Ptr<IResultat> TServiceEleve::SupprimerTous(TypeOptionOperationTableau AOption) {
  const TCardinalDynArray tous = FEleves->GetNumerosArticles();
  return SupprimerTableau(tous, AOption);
}

// The name is the key of the entry in the creation table: it must be spelled the same here and in
// RetirerServiceEleve, or the entry would not be the one removed.
void EnregistrerServiceEleve() { EnregistrerFabriqueServiceKS("TServiceEleve", &FabriquerServiceEleve); }

void RetirerServiceEleve() { RetirerFabriqueServiceKS("TServiceEleve"); }

KS_CLASSE_DEFINIE(TServiceEleve)

}  // namespace ks
