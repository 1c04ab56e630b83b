// The planning's local copies of the users and user groups of the server's
// users base, so that rows can name an owner, a protected party or the
// author of a change without the users base at hand. How the copies follow
// the users base belongs to that base's synchronisation.
//
// Threads: the main thread. Ownership: the base owns the tables; the user
// copies keep the base's connected-user manager (counted) for their life.
#pragma once

#include "core/objects/Interface.h"
#include "model/base/UtilisateurConnecte.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// The local copy of one user.
struct TypeCopieUtilisateur {
  uint32_t Ident = 0;
  uint32_t NoOriginal = 0;     // the user's number in the users base
  QString Nom;                 // last name
  QString Prenom;              // first name
  uint32_t NoCopieGroupe = 0;  // the user's group copy (a plain number, no reference)
};
KS_TYPE_RECORD(TypeCopieUtilisateur, Ident, NoOriginal, Nom, Prenom, NoCopieGroupe)

class TXiCopieUtilisateur_Base : public TXiSchema<TypeCopieUtilisateur> {
  KS_CLASSE(TXiCopieUtilisateur_Base, TXiSchema<TypeCopieUtilisateur>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiCopieUtilisateur_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  // The user copies of group copy AGroupe, in index order.
  TCardinalDynArray IdentsParCopieGroupe(uint32_t AGroupe) { return TrouverNumeros(IndexNoCopieGroupe(), AGroupe); }

  TIndexComparaison<TypeCopieUtilisateur>* IndexNomPrenom() const { return Index(0); }
  TIndexComparaison<TypeCopieUtilisateur>* IndexNoOriginal() const { return Index(1); }
  TIndexComparaison<TypeCopieUtilisateur>* IndexNoCopieGroupe() const { return Index(2); }
};

class TXiCopieUtilisateur : public TXiCopieUtilisateur_Base {
  KS_CLASSE(TXiCopieUtilisateur, TXiCopieUtilisateur_Base)
 public:
  // AGestionUtilisateurConnecte: the base's manager (may be nil: no user is connected).
  TXiCopieUtilisateur(TBaseXi* ABase, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte)
      : TXiCopieUtilisateur_Base(ABase), FGestionUtilisateurConnecte(AGestionUtilisateurConnecte) {}

  // The first copy of users-base user ANoOriginal in index order; 0 for 0
  // (not looked up) and when none.
  uint32_t NumeroCopieParNoOriginal(uint32_t ANoOriginal);
  // The first copy of that name and first name; 0 when ANom is empty or none.
  uint32_t NumeroCopieParNomPrenom(const QString& ANom, const QString& APrenom);
  // The copy of the connected user; 0 when none.
  uint32_t NumeroCopieUtilisateurCourant();
  // The connected user as the author of a change: a user, of that copy.
  void ModifiantCourant(TypeModifiant& AModifiant);
  // The display name: the users-base civility, the last name and the first
  // name, with one blank between them, trimmed of blanks and control
  // characters at both ends; empty when the copy does not exist or its Nom is empty.
  QString NomComplet(uint32_t ANumero);

 private:
  Ptr<IGestionUtilisateurConnecte> FGestionUtilisateurConnecte;
};

// The local copy of one user group.
struct TypeCopieGroupeUtilisateur {
  uint32_t Ident = 0;
  uint32_t NoOriginal = 0;  // the group's number in the users base
  QString Nom;
};
KS_TYPE_RECORD(TypeCopieGroupeUtilisateur, Ident, NoOriginal, Nom)

class TXiCopieGroupeUtilisateur_Base : public TXiSchema<TypeCopieGroupeUtilisateur> {
  KS_CLASSE(TXiCopieGroupeUtilisateur_Base, TXiSchema<TypeCopieGroupeUtilisateur>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiCopieGroupeUtilisateur_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypeCopieGroupeUtilisateur>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypeCopieGroupeUtilisateur>* IndexNoOriginal() const { return Index(1); }
};

class TXiCopieGroupeUtilisateur : public TXiCopieGroupeUtilisateur_Base {
  KS_CLASSE(TXiCopieGroupeUtilisateur, TXiCopieGroupeUtilisateur_Base)
 public:
  using TXiCopieGroupeUtilisateur_Base::TXiCopieGroupeUtilisateur_Base;

  // The first copy of users-base group ANoOriginal in index order (0 is
  // looked up like any number); 0 when none.
  uint32_t NumeroCopieParNoOriginal(uint32_t ANoOriginal) { return TrouverPremier(IndexNoOriginal(), ANoOriginal); }
  // The first copy of that name; 0 when ANom is empty or none.
  uint32_t NumeroCopieParNom(const QString& ANom);
};

}  // namespace ks
