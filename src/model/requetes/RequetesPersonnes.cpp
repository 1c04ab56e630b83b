#include "model/requetes/RequetesPersonnes.h"

#include <QStringList>
#include <exception>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/ParcoursCle.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Stage.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

KS_CHAINE_RESSOURCE(RequetesPersonnes, AdministreInvalide, "Numero d'administré invalide !")
KS_CHAINE_RESSOURCE(RequetesPersonnes, GenreAdministreHorsBornes, "Valeur hors bornes TypeGenreAdministre (%d)")

// --- logins ----------------------------------------------------------------------------------

uint32_t TRequetesLoginsXi::IndividuParLogin(const QString& ATexte, TypeGenreAuthentifiant AGenre) const {
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, ATexte);
  const uint32_t numero = FAuthentifiants.NumeroParLogin(login, AGenre, FGenreConnexion);
  return numero ? FAuthentifiants.Lire(numero).NumeroIndividu : 0;
}

uint32_t TRequetesLoginsXi::AuthentifiantDe(uint32_t AIndividu, TypeGenreAuthentifiant AGenre) const {
  return FAuthentifiants.NumeroParIndividu(AIndividu, AGenre, FGenreConnexion);
}

QString TRequetesLoginsXi::MotDePasseDe(uint32_t AIndividu) const {
  const uint32_t authentifiant = AuthentifiantDe(AIndividu, TypeGenreAuthentifiant::GAut_Net);
  return authentifiant ? FAuthentifiants.Lire(authentifiant).MotDePasse.GetValeurEnClair() : QString();
}

uint32_t TRequetesPersonnel::ChercherPersonnelParLogin(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesPersonnel::ChercherPersonnelParIdentifiantCAS(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_CAS);
}
uint32_t TRequetesPersonnel::GetAuthentifiantDePersonnel(uint32_t APersonnel) const {
  return AuthentifiantDe(APersonnel, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesPersonnel::GetAuthentifiantCASDePersonnel(uint32_t APersonnel) const {
  return AuthentifiantDe(APersonnel, TypeGenreAuthentifiant::GAut_CAS);
}

QString TRequetesPersonnel::GetMotDePasse(uint32_t APersonnel) const {
  // A staff member standing for a user of the users base: that user's
  // password belongs to the server and is never answered by a planning query.
  const TypePersonnel* personnel = RangeeOuNil(FPersonnel, APersonnel);
  if (personnel && personnel->Genre == TypeGenrePersonnel::GP_CopieUtilisateur && personnel->NoTableExterne != 0)
    return QString();
  return MotDePasseDe(APersonnel);
}

uint32_t TRequetesResponsable::ChercherResponsableParLogin(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesResponsable::ChercherResponsableParIdentifiantCAS(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_CAS);
}
uint32_t TRequetesResponsable::GetAuthentifiantDeResponsable(uint32_t AResponsable) const {
  return AuthentifiantDe(AResponsable, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesResponsable::GetAuthentifiantCASDeResponsable(uint32_t AResponsable) const {
  return AuthentifiantDe(AResponsable, TypeGenreAuthentifiant::GAut_CAS);
}

uint32_t TRequetesPanneauLumineux::ChercherPanneauParLogin(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesPanneauLumineux::GetAuthentifiantDePanneau(uint32_t APanneau) const {
  return AuthentifiantDe(APanneau, TypeGenreAuthentifiant::GAut_Net);
}

// --- teachers --------------------------------------------------------------------------------

uint32_t TRequetesProfesseurs::ChercherProfesseurParIdentifiantCAS(const QString& ATexte) const {
  return IndividuParLogin(ATexte, TypeGenreAuthentifiant::GAut_CAS);
}
uint32_t TRequetesProfesseurs::GetAuthentifiantDeProfesseur(uint32_t AProfesseur) const {
  return AuthentifiantDe(AProfesseur, TypeGenreAuthentifiant::GAut_Net);
}
uint32_t TRequetesProfesseurs::GetAuthentifiantCASDeProfesseur(uint32_t AProfesseur) const {
  return AuthentifiantDe(AProfesseur, TypeGenreAuthentifiant::GAut_CAS);
}

TCardinalDynArray TRequetesProfesseurs::ListeRessourcesDeGenreDeProfesseur(uint32_t AProfesseur,
                                                                           TypeGenreRessource AGenre,
                                                                           bool AAvecDiplomes) const {
  TCardinalDynArray resultat;
  const auto ajouterDuGenre = [&](uint32_t ARessource) {
    const TypeRessource* r = RangeeOuNil(FRessources, ARessource);
    if (r && r->Genre == AGenre) resultat.push_back(ARessource);
  };
  if (AAvecDiplomes) {
    TypeRelationProfesseurDiplome cle{};
    cle.NumeroProfesseur = AProfesseur;
    ParcourirCle(FDiplomes.IndexProfesseurDiplome(), cle, 1,
                 [&](uint32_t, const TypeRelationProfesseurDiplome& ARangee) { ajouterDuGenre(ARangee.NumeroDiplome); });
  }
  TypeRelationCours cleLien{};
  cleLien.NumeroRessource = AProfesseur;
  ParcourirCle(FLiens.IndexRessourceCours(), cleLien, 1, [&](uint32_t, const TypeRelationCours& ALienProf) {
    TypeRelationCours cleCours{};
    cleCours.NumeroCours = ALienProf.NumeroCours;
    ParcourirCle(FLiens.IndexCoursRessourceOrdre(), cleCours, 1,
                 [&](uint32_t, const TypeRelationCours& ALien) { ajouterDuGenre(ALien.NumeroRessource); });
  });
  TrierSansDoublons(resultat);
  return resultat;
}

TCardinalDynArray TRequetesProfesseurs::ListeClassesTDOptionsDeProfesseur(uint32_t AProfesseur,
                                                                          bool AAvecDiplomes) const {
  TCardinalDynArray resultat;
  for (TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option}) {
    const TCardinalDynArray du = ListeRessourcesDeGenreDeProfesseur(AProfesseur, genre, AAvecDiplomes);
    resultat.insert(resultat.end(), du.begin(), du.end());
  }
  TrierSansDoublons(resultat);
  return resultat;
}

uint32_t TRequetesProfesseurs::NumeroAutorisationProfesseur(uint32_t ARessource) const {
  const TypeRessource* r = RangeeOuNil(FRessources, ARessource);
  return r ? r->NumeroAutorisation : 0;
}

TypeAutorisationProfesseur TRequetesProfesseurs::GetAutorisationProfesseur(uint32_t AProfesseur) const {
  const TypeAutorisationProfesseur* a = RangeeOuNil(FAutorisations, GetNumeroAutorisation(AProfesseur));
  return a ? *a : TypeAutorisationProfesseur{};
}

// --- photos ----------------------------------------------------------------------------------

bool TRequetesPhoto::AUnePhoto(uint32_t AIndividu, int32_t AGenre) const {
  if (AGenre == GenrePhotoProfesseur) {
    const TypeRessource* r = RangeeOuNil(FRessources, AIndividu);
    return r && r->Genre == TypeGenreRessource::Professeur && r->NumeroPhoto != 0;
  }
  if (AGenre == GenrePhotoEleve) {
    const TypeEleve* e = RangeeOuNil(FEleves, AIndividu);
    return e && e->NumeroPhoto != 0;
  }
  return false;
}

QString TRequetesPhoto::CheminPhoto(uint32_t ANumero, int32_t AGenre) const {
  // A path handed to clients: "\" whatever the host.
  if (AGenre == GenrePhotoProfesseur) {
    const TypeRessource* r = RangeeOuNil(FRessources, ANumero);
    if (!r || r->Genre != TypeGenreRessource::Professeur) return QString();
    return QStringLiteral("Enseignants") + u'\\' + QString::number(r->Ident) + QStringLiteral(".jpg");
  }
  if (AGenre == GenrePhotoEleve) {
    const TypeEleve* e = RangeeOuNil(FEleves, ANumero);
    if (!e) return QString();
    return QStringLiteral("Etudiants") + u'\\' + QString::number(e->Ident) + QStringLiteral(".jpg");
  }
  return QString();
}

// --- internships -----------------------------------------------------------------------------

TIntervalDatetimeDynArray TRequetesStage::ListeIntervallesDeStage(uint32_t AStage) const {
  TIntervalDatetimeDynArray resultat;
  for (uint32_t numero : FDates.IdentsParStage(AStage)) {
    const TypeDatesDeStage& d = FDates.Lire(numero);
    resultat.push_back(CreerIntervalleDateTime(d.DateDebut, d.DateFin));
  }
  return resultat;
}

QString TRequetesStage::LibelleDatesDeStage(uint32_t AStage, bool AAvecAnnee) const {
  QStringList textes;
  for (const TypeIntervalDateTime& intervalle : ListeIntervallesDeStage(AStage))
    textes.append(IntervalleDateTimeEnTexte(intervalle, AAvecAnnee));
  return textes.join(QStringLiteral("; "));
}

// --- administered parties --------------------------------------------------------------------

bool TRequetesAdministre::UtilisateurEstProprietaire(uint32_t AUtilisateur) const {
  if (AUtilisateur == 0) return false;
  return !T.Matieres.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Ressources.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Eleves.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Cours.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Calendriers.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Cursus.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.Familles.IdentsParProprietaire(AUtilisateur).empty() ||
         !T.ModelesCours.IdentsParProprietaireModele(AUtilisateur).empty() ||
         !T.Modules.IdentsParProprietaire(AUtilisateur).empty();
}

bool TRequetesAdministre::UtilisateurEstReferenceParCoursOuDemandes(uint32_t AUtilisateur) const {
  if (AUtilisateur == 0) return false;
  constexpr auto parUtilisateur = TypeDemandeurDemandeReservation::ddrUtilisateur;
  return !T.Cours.IdentsParCreateur(AUtilisateur, TypeGenreModifiant::dmUtilisateur).empty() ||
         !T.Cours.IdentsParDernierModifiant(AUtilisateur, TypeGenreModifiant::dmUtilisateur).empty() ||
         !T.Demandes.IdentsParDemandeur(AUtilisateur, parUtilisateur).empty() ||
         !T.Demandes.IdentsParTraiteePar(AUtilisateur, parUtilisateur).empty() ||
         !T.Destinataires.IdentsParAdministre(AUtilisateur, TypeGenreAdministre::User).empty() ||
         !T.Demandes.IdentsParTransfererPar(AUtilisateur).empty();
}

bool TRequetesAdministre::UtilisateurEstReference(uint32_t AUtilisateur) const {
  return UtilisateurEstProprietaire(AUtilisateur) || UtilisateurEstReferenceParCoursOuDemandes(AUtilisateur);
}

bool TRequetesAdministre::GroupeEstDestinataire(uint32_t AGroupe) const {
  return !T.Destinataires.IdentsParAdministre(AGroupe, TypeGenreAdministre::Grp).empty();
}

bool TRequetesAdministre::GroupeSupprimable(uint32_t AGroupe) const {
  return T.CopiesUtilisateurs.IdentsParCopieGroupe(AGroupe).empty() && !GroupeEstDestinataire(AGroupe);
}

bool TRequetesAdministre::AdministreSupprimable(const TypeAdministre& AAdministre) const {
  return AAdministre.Genre == TypeGenreAdministre::User ? UtilisateurSupprimable(AAdministre.NumeroAdministre)
                                                        : GroupeSupprimable(AAdministre.NumeroAdministre);
}

TRequetesAdministreUtilisateur::TRequetesAdministreUtilisateur(TXiCopieUtilisateur& ACopies,
                                                               TXiCopieGroupeUtilisateur& ACopiesGroupes,
                                                               IGestionUtilisateurConnecte* AGestion)
    : FCopies(ACopies), FCopiesGroupes(ACopiesGroupes), FGestion(AGestion) {}

TRequetesAdministreUtilisateur::~TRequetesAdministreUtilisateur() = default;

IBaseUtilisateurs* TRequetesAdministreUtilisateur::BaseUtilisateurs() const {
  return FGestion ? FGestion->BaseUtilisateurs() : nullptr;
}

bool TRequetesAdministreUtilisateur::EstSuperviseur(uint32_t ACopie) const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  const TypeCopieUtilisateur* copie = RangeeOuNil(FCopies, ACopie);
  if (!base || !copie || copie->NoOriginal == 0 || !base->UtilisateurExiste(copie->NoOriginal)) return false;
  return copie->NoOriginal == base->NumeroSuperviseur();
}

uint32_t TRequetesAdministreUtilisateur::GetCopieSuperviseur() const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  return base ? FCopies.NumeroCopieParNoOriginal(base->NumeroSuperviseur()) : 0;
}

uint32_t TRequetesAdministreUtilisateur::GetGroupeUtilisateursSurLePlanning(uint32_t AUtilisateur) const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  if (!base || AUtilisateur == base->NumeroSuperviseur()) return 0;
  return base->GroupeDUtilisateurSurServeurCourant(AUtilisateur);
}

bool TRequetesAdministreUtilisateur::EstAdministrateur(uint32_t AUtilisateur) const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  return base && base->EstAdministrateurServeurCourant(AUtilisateur);
}

QString TRequetesAdministreUtilisateur::NomAdministre(const TypeAdministre& AAdministre) const {
  if (AAdministre.Genre == TypeGenreAdministre::User) {
    const TypeCopieUtilisateur* c = RangeeOuNil(FCopies, AAdministre.NumeroAdministre);
    return c ? c->Nom : QString();
  }
  const TypeCopieGroupeUtilisateur* g = RangeeOuNil(FCopiesGroupes, AAdministre.NumeroAdministre);
  return g ? g->Nom : QString();
}

bool TRequetesAdministreUtilisateur::AdministreExiste(const TypeAdministre& AAdministre) const {
  return AAdministre.Genre == TypeGenreAdministre::User ? UtilisateurExiste(AAdministre.NumeroAdministre)
                                                        : GroupeExiste(AAdministre.NumeroAdministre);
}

bool TRequetesAdministreUtilisateur::UtilisateurExiste(uint32_t ANumero) const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  const TypeCopieUtilisateur* c = base ? RangeeOuNil(FCopies, ANumero) : nullptr;
  return c && base->UtilisateurExiste(c->NoOriginal);
}

bool TRequetesAdministreUtilisateur::GroupeExiste(uint32_t ANumero) const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  const TypeCopieGroupeUtilisateur* g = base ? RangeeOuNil(FCopiesGroupes, ANumero) : nullptr;
  return g && base->GroupeUtilisateursExiste(g->NoOriginal);
}

uint32_t TRequetesAdministreUtilisateur::CopieUtilisateurCourant() const {
  IBaseUtilisateurs* base = BaseUtilisateurs();
  const uint32_t courant = base ? base->NumeroUtilisateurCourant() : 0;
  return courant != 0 ? FCopies.NumeroCopieParNoOriginal(courant) : 0;
}

namespace {

// The copies' table of the kind; nil for a kind out of range.
TXiClientServeur_* TableDeGenreAdministre(TypeGenreAdministre AGenre, TXiCopieUtilisateur& ACopies,
                                          TXiCopieGroupeUtilisateur& AGroupes) {
  switch (AGenre) {
    case TypeGenreAdministre::Grp: return &AGroupes;
    case TypeGenreAdministre::User: return &ACopies;
  }
  return nullptr;
}

Ptr<IResultat> ErreurGenreAdministreHorsBornes(TypeGenreAdministre AGenre) {
  return Nouveau<TErreur>(Format(RequetesPersonnes_RS_GenreAdministreHorsBornes(), int32_t(AGenre)));
}

}  // namespace

Ptr<IResultat> TRequetesAdministreUtilisateur::AdministreDepuisArticle(const TypeAdministre& AArticle,
                                                                       TypeAdministre& AAdministre) const {
  AAdministre = TypeAdministre{AArticle.Genre, 0};
  try {
    TXiClientServeur_* table = TableDeGenreAdministre(AArticle.Genre, FCopies, FCopiesGroupes);
    if (!table) return ErreurGenreAdministreHorsBornes(AArticle.Genre);
    const uint32_t numero = AArticle.NumeroAdministre;
    AAdministre.NumeroAdministre = (numero != 0 && table->ArticleExiste(numero)) ? table->IdentDepuisNumero(numero) : 0;
    if (AAdministre.NumeroAdministre == 0) return Nouveau<TErreur>(RequetesPersonnes_RS_AdministreInvalide());
    return nullptr;
  } catch (const std::exception&) {
    // Whatever the translation raised becomes the refusal it stands for.
    return Nouveau<TErreur>(RequetesPersonnes_RS_AdministreInvalide());
  }
}

Ptr<IResultat> TRequetesAdministreUtilisateur::ArticleDepuisAdministre(const TypeAdministre& AAdministre,
                                                                       TypeAdministre& AArticle) const {
  AArticle = TypeAdministre{AAdministre.Genre, 0};
  try {
    TXiClientServeur_* table = TableDeGenreAdministre(AAdministre.Genre, FCopies, FCopiesGroupes);
    if (!table) return ErreurGenreAdministreHorsBornes(AAdministre.Genre);
    // An ident no copy carries gives no article: the reference rule of the
    // stored table reading it judges the missing reference.
    AArticle.NumeroAdministre = AAdministre.NumeroAdministre ? table->NumeroDepuisIdent(AAdministre.NumeroAdministre) : 0;
    return nullptr;
  } catch (const std::exception&) {
    return Nouveau<TErreur>(RequetesPersonnes_RS_AdministreInvalide());
  }
}

KS_CLASSE_DEFINIE(TRequetesLoginsXi)
KS_CLASSE_DEFINIE(TRequetesPersonnel)
KS_CLASSE_DEFINIE(TRequetesResponsable)
KS_CLASSE_DEFINIE(TRequetesPanneauLumineux)
KS_CLASSE_DEFINIE(TRequetesProfesseurs)
KS_CLASSE_DEFINIE(TRequetesPhoto)
KS_CLASSE_DEFINIE(TRequetesStage)
KS_CLASSE_DEFINIE(TRequetesAdministre)
KS_CLASSE_DEFINIE(TRequetesAdministreUtilisateur)

}  // namespace ks
