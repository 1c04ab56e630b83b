// The planning's local copies of the users of the server's users base, so
// that rows can name an owner, a protected party or the author of a change
// without the users base at hand (the group copies: TableKS_CopieGroupeUtilisateur.h).
// How the copies follow the users base belongs to that base's synchronisation.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's connected-user manager (counted) for its life.
#pragma once

#include "core/objects/Interface.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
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
KS_TYPE_RECORD_DECLAREE(TypeCopieUtilisateur)

KS_TABLE_EXTERNE(TypeCopieUtilisateur)
class TXiCopieUtilisateur_Base : public TXiSchema<TypeCopieUtilisateur> {
  KS_TABLE_SCHEMA(TXiCopieUtilisateur_Base, TypeCopieUtilisateur)
  // The user copies of group copy AGroupe, in index order.
  TCardinalDynArray IdentsParCopieGroupe(uint32_t AGroupe) { return TrouverNumeros(IndexNoCopieGroupe(), AGroupe); }

  TIndexComparaison<TypeCopieUtilisateur>* IndexNomPrenom() const { return Index(0); }
  TIndexComparaison<TypeCopieUtilisateur>* IndexNoOriginal() const { return Index(1); }
  TIndexComparaison<TypeCopieUtilisateur>* IndexNoCopieGroupe() const { return Index(2); }
};

class TXiCopieUtilisateur : public TXiCopieUtilisateur_Base {
  KS_CLASSE_DECLAREE(TXiCopieUtilisateur, TXiCopieUtilisateur_Base)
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

// The copy of the connected user, read from a table's kept user copies
// (TableGardee): what a new row's owner gets; 0 when ATable is nil or not
// the user copies.
uint32_t CopieUtilisateurCourante(TXiClientServeur_* ATable);

}  // namespace ks
