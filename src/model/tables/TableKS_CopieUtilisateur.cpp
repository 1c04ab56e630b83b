/*
 * Finds the local copy of a user by users-base number, by name or by current connection, and
 * builds display names from it. The connected-user lookup takes the number from the manager and
 * passes through the users-base lookup, so its guard against 0 applies there too. Change
 * authorship and the free function at the end both rest on that result.
 */
#include "model/tables/TableKS_CopieUtilisateur.h"

#include "core/text/RoutinesTexte.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCopieUtilisateur, Ident, NoOriginal, Nom, Prenom, NoCopieGroupe)

const TSchemaTable& TXiCopieUtilisateur_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCopieUtilisateur"),
      .Index = {IndexNonUnique({"Nom", "Prenom"}), IndexNonUnique({"NoOriginal"}), IndexNonUnique({"NoCopieGroupe"})},
  };
  return schema;
}

uint32_t TXiCopieUtilisateur::NumeroCopieParNoOriginal(uint32_t ANoOriginal) {
  // NoOriginal defaults to 0 in the record, so without this test a number of 0 could match a copy
  // that was never linked to a user.
  if (ANoOriginal == 0) return 0;
  return TrouverPremier(IndexNoOriginal(), ANoOriginal);
}

uint32_t TXiCopieUtilisateur::NumeroCopieParNomPrenom(const QString& ANom, const QString& APrenom) {
  if (ANom.isEmpty()) return 0;
  return TrouverPremier(IndexNomPrenom(), ANom, APrenom);
}

uint32_t TXiCopieUtilisateur::NumeroCopieUtilisateurCourant() {
  if (!FGestionUtilisateurConnecte) return 0;
  return NumeroCopieParNoOriginal(FGestionUtilisateurConnecte->NumeroUtilisateurConnecte());
}

void TXiCopieUtilisateur::ModifiantCourant(TypeModifiant& AModifiant) {
  AModifiant.Genre = TypeGenreModifiant::dmUtilisateur;
  AModifiant.Numero = NumeroCopieUtilisateurCourant();
}

QString TXiCopieUtilisateur::NomComplet(uint32_t ANumero) {
  const auto* copie = static_cast<const TypeCopieUtilisateur*>(GetDonneesArticle(ANumero));
  if (!copie || copie->Nom.isEmpty()) return QString();
  QString civilite;
  if (FGestionUtilisateurConnecte)
    if (IBaseUtilisateurs* utilisateurs = FGestionUtilisateurConnecte->BaseUtilisateurs())
      civilite = utilisateurs->CiviliteUtilisateur(copie->NoOriginal);
  // The two-argument arg() replaces both markers in one pass, so a last name containing "%2" stays
  // intact. Trim removes the leading blank when the civility is empty.
  return Trim(civilite + QStringLiteral(" %1 %2").arg(copie->Nom, copie->Prenom));
}

uint32_t CopieUtilisateurCourante(TXiClientServeur_* ATable) {
  // The class test must precede the static_cast, which checks nothing itself.
  if (!ATable || !ATable->InheritsFrom(TXiCopieUtilisateur::Class())) return 0;
  return static_cast<TXiCopieUtilisateur*>(ATable)->NumeroCopieUtilisateurCourant();
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCopieUtilisateur)

KS_CLASSE_DEFINIE(TXiCopieUtilisateur)

}  // namespace ks
