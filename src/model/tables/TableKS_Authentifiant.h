// The identifiers with which individuals of the base log in to the web
// spaces: a login and a password, or an identifier given by a single-sign-on
// (CAS) server, for a student, a staff member, a teacher, a room, a display
// panel or a responsible person. The kind of connection chooses the table of
// the individual (the base's kind map); an individual has at most one
// identifier of each kind per kind of connection, and a login is used once
// per kind of identifier and kind of connection.
//
// Logins and passwords are kept enciphered (ValeursChiffrees.h). The
// password stays reversible and its MD5 digest unsalted: base files and the
// letters that print initial passwords rely on that form. This table never
// writes a clear login or password, nor the digest, into a message, a trace
// or an exception.
//
// Logins compare without case and accents (ComparaisonLoginsChiffres.h).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "core/serialisation/ComparaisonLoginsChiffres.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// The kind of individual, which is also the kind of web-space connection.
enum class TypeGenreConnexion : uint8_t {
  GConnex_Eleve, GConnex_Personnel, GConnex_Professeur, GConnex_Salle, GConnex_PanneauLumineux, GConnex_Responsable
};
KS_TYPE_ENUM(TypeGenreConnexion, GConnex_Eleve, GConnex_Personnel, GConnex_Professeur, GConnex_Salle,
             GConnex_PanneauLumineux, GConnex_Responsable)

// A login and password of the web spaces; an identifier of a CAS server.
enum class TypeGenreAuthentifiant : uint8_t { GAut_Net, GAut_CAS };
KS_TYPE_ENUM(TypeGenreAuthentifiant, GAut_Net, GAut_CAS)

// Who set the current password: an initial password, or the individual.
enum class TypeModificationMotDePasse : uint8_t { TMMDP_Initialisation, TMMDP_Utilisateur };
KS_TYPE_ENUM(TypeModificationMotDePasse, TMMDP_Initialisation, TMMDP_Utilisateur)

// --- the table -----------------------------------------------------------------------------

struct TypeAuthentifiant {
  uint32_t Ident = 0;
  uint32_t NumeroIndividu = 0;  // in the table GenreConnexion designates
  TypeGenreConnexion GenreConnexion = TypeGenreConnexion::GConnex_Eleve;
  TypeGenreAuthentifiant GenreAuthentifiant = TypeGenreAuthentifiant::GAut_Net;
  TypeLoginChiffre Login;
  TypeMotDePasseChiffre MotDePasse;
  TypeEmpreinteMD5 MD5MotDePasse;
  Boolean MasquerMDP;  // the password is masked
  TypeModificationMotDePasse GenreModifMDP = TypeModificationMotDePasse::TMMDP_Initialisation;
  TDateTime DateModifMDP = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeAuthentifiant)

KS_TABLE_EXTERNE(TypeAuthentifiant)
class TXiAuthentifiant_Base : public TXiSchema<TypeAuthentifiant> {
  KS_TABLE_SCHEMA(TXiAuthentifiant_Base, TypeAuthentifiant)
  // The comparison of logins on the Login field, then the pattern's indexes.
  void AfterConstruction() override;

  // The identifier of that login and kinds; 0 when none.
  uint32_t NumeroParLogin(const TypeLoginChiffre& ALogin, TypeGenreAuthentifiant AGenreAuthentifiant,
                          TypeGenreConnexion AGenreConnexion) {
    return TrouverPremier(IndexLogin(), ALogin, AGenreAuthentifiant, AGenreConnexion);
  }
  // The individual's identifier of those kinds; 0 when none.
  uint32_t NumeroParIndividu(uint32_t ANumeroIndividu, TypeGenreAuthentifiant AGenreAuthentifiant,
                             TypeGenreConnexion AGenreConnexion) {
    return TrouverPremier(IndexIndividu(), ANumeroIndividu, AGenreAuthentifiant, AGenreConnexion);
  }
  // The individual's login and password identifier; 0 when none.
  uint32_t NumeroNetParIndividu(uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion) {
    return NumeroParIndividu(ANumeroIndividu, TypeGenreAuthentifiant::GAut_Net, AGenreConnexion);
  }
  // The individual's identifiers of that connection kind, all kinds of identifier.
  TCardinalDynArray IdentsParIndividuEtGenreConnexion(uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion) {
    return TrouverNumeros(IndexIndividuGenreConnexion(), ANumeroIndividu, AGenreConnexion);
  }
  // The individual whose login and password identifier has the login ALogin
  // (trimmed); 0 when none. CAS identifiers are not looked at.
  uint32_t NumeroIndividuParLogin(const QString& ALogin, TypeGenreConnexion AGenreConnexion);
  // A login no login and password identifier of that connection kind uses
  // yet: ATexte without its blanks, else followed by 2, 3... (logins that
  // differ only by case or accents count as used).
  void LoginUnique(const QString& ATexte, TypeGenreConnexion AGenreConnexion, QString& ALogin);

  TIndexComparaison<TypeAuthentifiant>* IndexLogin() const { return Index(0); }
  TIndexComparaison<TypeAuthentifiant>* IndexIndividu() const { return Index(1); }
  TIndexComparaison<TypeAuthentifiant>* IndexGenres() const { return Index(2); }
  TIndexComparaison<TypeAuthentifiant>* IndexIndividuGenreConnexion() const { return Index(3); }
};

class TXiAuthentifiant : public TXiAuthentifiant_Base {
  KS_TABLE(TXiAuthentifiant, TXiAuthentifiant_Base)
};

}  // namespace ks
