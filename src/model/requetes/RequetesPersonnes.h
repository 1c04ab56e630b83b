// The queries of people: who logs in with a login (staff, teachers,
// responsible persons, display panels), which classes a teacher teaches,
// where a person's photo lies, the dates of an internship, whether a local
// copy of a user or user group of the users base is still named by the
// planning (so that it may be removed), and the translation of administered
// references (TypeAdministre) between article numbers and idents that the
// stored protection and recipient tables apply.
//
// Logins. Each login class queries the identifiers of its kind of
// connection: a login is searched by its key (trimmed, without case:
// DefinirLoginRecherche), never deciphered; the first identifier of the
// kind answers.
//
// Passwords. GetMotDePasse answers a web-space password in clear for the
// password letters alone: it is never written to a trace, a journal or an
// error text, and the caller wipes it (EffacerTexteClair) once used. A staff
// member who stands for a user of the server's users base has no web-space
// password here: the server's passwords stay with the users base, and no
// planning query ever answers one (the empty text).
//
// Photos. CheminPhoto answers the photo's path relative to the base's
// photo folder, in the form handed to clients ("Enseignants\12.jpg", with
// "\"); a file on the host is reached from it through the path layer
// (core/system/CheminsSousRacine.h), never by pasting it to a folder. The
// photo folder is the root of the external files' kind 10 ("PHOTO", under
// the base's external-files folder), so photos move, are saved and are
// archived with the base's other external files. The file name carries the
// row's Ident, not its article number: the stored ident is what stays the
// same from one reading of the base to the next.
//
// Users base. What these queries read of the server's users base goes
// through IBaseUtilisateurs (utilisateurs/UtilisateurConnecte.h), reached
// from the base's connected-user manager; without a users base, no user or
// group of it exists.
//
// Threads: the main thread. Ownership: the base owns the objects; the
// tables and query objects they read are not owned.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Authentifiant.h"

namespace ks {

class TRequetesRessources;
class TXiCalendrier;
class TXiCopieGroupeUtilisateur;
class TXiCopieUtilisateur;
class TXiCours;
class TXiCursus;
class TXiDatesDeStage;
class TXiDemandeReservation;
class TXiEleve;
class TXiFamille;
class TXiMatiere;
class TXiModeleCours;
class TXiModule;
class TXiPersonnel;
class TXiRelationCours;
class TXiRelationDemandeReservationDestinataire;
class TXiRelationProfesseurDiplome;
class TXiRessource;
struct IGestionUtilisateurConnecte;
struct IBaseUtilisateurs;
struct IResultat;
enum class TypeGenreRessource : uint8_t;

// The logins of one kind of connection, shared by the login classes.
class TRequetesLoginsXi : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesLoginsXi, TRequetesXi)
 public:
  TRequetesLoginsXi(TXiAuthentifiant& AAuthentifiants, TypeGenreConnexion AGenreConnexion)
      : FAuthentifiants(AAuthentifiants), FGenreConnexion(AGenreConnexion) {}

 protected:
  // The individual of the first identifier of that login (trimmed, without
  // case) and kind of identifier; 0 when none.
  uint32_t IndividuParLogin(const QString& ATexte, TypeGenreAuthentifiant AGenre) const;
  // The individual's first identifier of that kind; 0 when none.
  uint32_t AuthentifiantDe(uint32_t AIndividu, TypeGenreAuthentifiant AGenre) const;
  // The clear password of the individual's login; empty without one.
  // Exception "Erreur de déchiffrement." when it does not decipher.
  QString MotDePasseDe(uint32_t AIndividu) const;

  TXiAuthentifiant& FAuthentifiants;
  TypeGenreConnexion FGenreConnexion;
};

class TRequetesPersonnel : public TRequetesLoginsXi {
  KS_CLASSE_DECLAREE(TRequetesPersonnel, TRequetesLoginsXi)
 public:
  TRequetesPersonnel(TXiAuthentifiant& AAuthentifiants, TXiPersonnel& APersonnel)
      : TRequetesLoginsXi(AAuthentifiants, TypeGenreConnexion::GConnex_Personnel), FPersonnel(APersonnel) {}
  uint32_t ChercherPersonnelParLogin(const QString& ATexte) const;
  uint32_t ChercherPersonnelParIdentifiantCAS(const QString& ATexte) const;
  uint32_t GetAuthentifiantDePersonnel(uint32_t APersonnel) const;
  uint32_t GetAuthentifiantCASDePersonnel(uint32_t APersonnel) const;
  // The clear web-space password of the staff member; empty without login,
  // and always for a staff member standing for a user of the users base.
  QString GetMotDePasse(uint32_t APersonnel) const;

 private:
  TXiPersonnel& FPersonnel;
};

class TRequetesResponsable : public TRequetesLoginsXi {
  KS_CLASSE_DECLAREE(TRequetesResponsable, TRequetesLoginsXi)
 public:
  explicit TRequetesResponsable(TXiAuthentifiant& AAuthentifiants)
      : TRequetesLoginsXi(AAuthentifiants, TypeGenreConnexion::GConnex_Responsable) {}
  uint32_t ChercherResponsableParLogin(const QString& ATexte) const;
  uint32_t ChercherResponsableParIdentifiantCAS(const QString& ATexte) const;
  uint32_t GetAuthentifiantDeResponsable(uint32_t AResponsable) const;
  uint32_t GetAuthentifiantCASDeResponsable(uint32_t AResponsable) const;
  QString GetMotDePasse(uint32_t AResponsable) const { return MotDePasseDe(AResponsable); }
};

class TRequetesPanneauLumineux : public TRequetesLoginsXi {
  KS_CLASSE_DECLAREE(TRequetesPanneauLumineux, TRequetesLoginsXi)
 public:
  explicit TRequetesPanneauLumineux(TXiAuthentifiant& AAuthentifiants)
      : TRequetesLoginsXi(AAuthentifiants, TypeGenreConnexion::GConnex_PanneauLumineux) {}
  uint32_t ChercherPanneauParLogin(const QString& ATexte) const;
  uint32_t GetAuthentifiantDePanneau(uint32_t APanneau) const;
};

class TRequetesProfesseurs : public TRequetesLoginsXi {
  KS_CLASSE_DECLAREE(TRequetesProfesseurs, TRequetesLoginsXi)
 public:
  TRequetesProfesseurs(TXiAuthentifiant& AAuthentifiants, TXiRessource& ARessources, TXiRelationCours& ALiens,
                       TXiRelationProfesseurDiplome& ADiplomes, TXiAutorisationProfesseur& AAutorisations)
      : TRequetesLoginsXi(AAuthentifiants, TypeGenreConnexion::GConnex_Professeur),
        FRessources(ARessources),
        FLiens(ALiens),
        FDiplomes(ADiplomes),
        FAutorisations(AAutorisations) {}
  uint32_t ChercherProfesseurParIdentifiantCAS(const QString& ATexte) const;
  uint32_t GetAuthentifiantDeProfesseur(uint32_t AProfesseur) const;
  uint32_t GetAuthentifiantCASDeProfesseur(uint32_t AProfesseur) const;
  QString GetMotDePasse(uint32_t AProfesseur) const { return MotDePasseDe(AProfesseur); }

  // The resources of kind AGenre among the teacher's diplomas (with
  // AAvecDiplomes) and linked to the teacher's courses; ascending, once each.
  TCardinalDynArray ListeRessourcesDeGenreDeProfesseur(uint32_t AProfesseur, TypeGenreRessource AGenre,
                                                       bool AAvecDiplomes) const;
  // The same for classes, TDs and options together.
  TCardinalDynArray ListeClassesTDOptionsDeProfesseur(uint32_t AProfesseur, bool AAvecDiplomes) const;
  // The resource's authorisation profile (NumeroAutorisation); 0 when the
  // resource does not exist.
  uint32_t NumeroAutorisationProfesseur(uint32_t ARessource) const;
  uint32_t GetNumeroAutorisation(uint32_t AProfesseur) const { return NumeroAutorisationProfesseur(AProfesseur); }
  // The teacher's authorisation profile row; the empty row when it cannot be read.
  TypeAutorisationProfesseur GetAutorisationProfesseur(uint32_t AProfesseur) const;
  // What that profile allows (its Autorisations); all false without one.
  TypeModeAutorisationProfesseur AutorisationsProfesseur(uint32_t ARessource) const {
    return GetAutorisationProfesseur(ARessource).Autorisations;
  }

 private:
  TXiRessource& FRessources;
  TXiRelationCours& FLiens;
  TXiRelationProfesseurDiplome& FDiplomes;
  TXiAutorisationProfesseur& FAutorisations;
};

class TRequetesPhoto : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesPhoto, TRequetesXi)
 public:
  // AGenre of the photo queries: a teacher (a resource) or a student.
  static constexpr int32_t GenrePhotoProfesseur = 0;
  static constexpr int32_t GenrePhotoEleve = 1;

  TRequetesPhoto(TXiRessource& ARessources, TXiEleve& AEleves) : FRessources(ARessources), FEleves(AEleves) {}
  // The teacher (student) exists and has a photo; false for another kind.
  bool AUnePhoto(uint32_t AIndividu, int32_t AGenre) const;
  // "Enseignants\<ident>.jpg" for a teacher (a resource of kind
  // Professeur), "Etudiants\<ident>.jpg" for a student, relative to the
  // photo folder; empty when there is no such row or for another kind.
  QString CheminPhoto(uint32_t ANumero, int32_t AGenre) const;
  QString GetCheminPhoto(uint32_t AIndividu, int32_t AGenre) const { return CheminPhoto(AIndividu, AGenre); }

 private:
  TXiRessource& FRessources;
  TXiEleve& FEleves;
};

class TRequetesStage : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesStage, TRequetesXi)
 public:
  explicit TRequetesStage(TXiDatesDeStage& ADates) : FDates(ADates) {}
  // The (start, end) of each of the internship's date rows, in row order.
  TIntervalDatetimeDynArray ListeIntervallesDeStage(uint32_t AStage) const;
  // Their texts ("du ... au ...", with the year when AAvecAnnee), joined with "; ".
  QString LibelleDatesDeStage(uint32_t AStage, bool AAvecAnnee) const;

 private:
  TXiDatesDeStage& FDates;
};

// The tables that name user and user-group copies.
struct TTablesAdministre {
  TXiMatiere& Matieres;
  TXiModule& Modules;
  TXiModeleCours& ModelesCours;
  TXiFamille& Familles;
  TXiCursus& Cursus;
  TXiCalendrier& Calendriers;
  TXiCopieUtilisateur& CopiesUtilisateurs;
  TXiRelationDemandeReservationDestinataire& Destinataires;
  TXiDemandeReservation& Demandes;
  TXiCours& Cours;
  TXiEleve& Eleves;
  TXiRessource& Ressources;
};

class TRequetesAdministre : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesAdministre, TRequetesXi)
 public:
  explicit TRequetesAdministre(const TTablesAdministre& ATables) : T(ATables) {}
  // The user copy owns a subject, resource, student, course, calendar,
  // curriculum, family, course model or module.
  bool UtilisateurEstProprietaire(uint32_t AUtilisateur) const;
  // The user copy created or last changed a course, asked, treated or
  // transferred a booking request, or receives one.
  bool UtilisateurEstReferenceParCoursOuDemandes(uint32_t AUtilisateur) const;
  bool UtilisateurEstReference(uint32_t AUtilisateur) const;
  // The group copy receives a booking request.
  bool GroupeEstDestinataire(uint32_t AGroupe) const;
  bool GroupeEstReference(uint32_t AGroupe) const { return GroupeEstDestinataire(AGroupe); }
  bool UtilisateurSupprimable(uint32_t AUtilisateur) const { return !UtilisateurEstReference(AUtilisateur); }
  // No user copy belongs to the group copy and it receives no request.
  bool GroupeSupprimable(uint32_t AGroupe) const;
  // UtilisateurSupprimable or GroupeSupprimable by the kind of AAdministre.
  bool AdministreSupprimable(const TypeAdministre& AAdministre) const;

 private:
  TTablesAdministre T;
};

class TRequetesAdministreUtilisateur : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesAdministreUtilisateur, TRequetesXi)
 public:
  // AGestion: the base's connected-user manager (nil: no users base).
  TRequetesAdministreUtilisateur(TXiCopieUtilisateur& ACopies, TXiCopieGroupeUtilisateur& ACopiesGroupes,
                                 IGestionUtilisateurConnecte* AGestion);
  ~TRequetesAdministreUtilisateur() override;
  // The users-base user the copy stands for exists and is the supervisor.
  bool EstSuperviseur(uint32_t ACopie) const;
  // The local copy of the supervisor user; 0 when none.
  uint32_t GetCopieSuperviseur() const;
  // The group of the users-base user on the current data server; 0 for the
  // supervisor and when none.
  uint32_t GetGroupeUtilisateursSurLePlanning(uint32_t AUtilisateur) const;
  // The users-base user administers the current data server.
  bool EstAdministrateur(uint32_t AUtilisateur) const;
  // The Nom of the user copy (User) or user-group copy (Grp); empty when none.
  QString NomAdministre(const TypeAdministre& AAdministre) const;
  QString LibelleAdministre(const TypeAdministre& AAdministre) const { return NomAdministre(AAdministre); }
  // UtilisateurExiste or GroupeExiste, by the kind of AAdministre.
  bool AdministreExiste(const TypeAdministre& AAdministre) const;
  bool AdministreExisteDansBaseUtilisateurs(const TypeAdministre& AAdministre) const {
    return AdministreExiste(AAdministre);
  }
  // The user copy ANumero exists and the users-base user it stands for
  // (NoOriginal) exists; false without a users base.
  bool UtilisateurExiste(uint32_t ANumero) const;
  // The same for the user-group copy ANumero and the users base's groups.
  bool GroupeExiste(uint32_t ANumero) const;
  // AAdministre is the user copy ACopie.
  static bool EstUtilisateur(const TypeAdministre& AAdministre, uint32_t ACopie) {
    return AAdministre.Genre == TypeGenreAdministre::User && AAdministre.NumeroAdministre == ACopie;
  }
  // The local copy of the user the users base marks as current; 0 when
  // there is none (no users base, no current user, or no copy of it).
  uint32_t CopieUtilisateurCourant() const;
  // (kind, article number) to (kind, ident) in the user or group copies:
  // nil, or the error "Numero d'administré invalide !" (an article without
  // ident) or "Valeur hors bornes TypeGenreAdministre (%d)". Never raises.
  Ptr<IResultat> AdministreDepuisArticle(const TypeAdministre& AArticle, TypeAdministre& AAdministre) const;
  // The reverse: (kind, ident) to (kind, article number); the same errors.
  Ptr<IResultat> ArticleDepuisAdministre(const TypeAdministre& AAdministre, TypeAdministre& AArticle) const;

 private:
  IBaseUtilisateurs* BaseUtilisateurs() const;

  TXiCopieUtilisateur& FCopies;
  TXiCopieGroupeUtilisateur& FCopiesGroupes;
  Ptr<IGestionUtilisateurConnecte> FGestion;
};

}  // namespace ks
