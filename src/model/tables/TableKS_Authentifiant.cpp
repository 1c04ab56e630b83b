/*
 * Describes how identifiers are indexed and tied to their individuals, then answers login
 * questions on top of the generic table. AfterConstruction gives the Login field its own
 * comparison before the base builds the indexes from the schema. Both login methods turn clear
 * text into a TypeLoginChiffre key, then search through NumeroParLogin with GAut_Net.
 */
#include "model/tables/TableKS_Authentifiant.h"

#include "core/serialisation/InfosChamps.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/IndexXi.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeAuthentifiant, Ident, NumeroIndividu, GenreConnexion, GenreAuthentifiant, Login, MotDePasse,
               MD5MotDePasse, MasquerMDP, GenreModifMDP, DateModifMDP)

const TSchemaTable& TXiAuthentifiant_Base::Schema() {
  // The order of Index is tied to the header's accessors: IndexLogin() is Index(0),
  // IndexIndividu() is Index(1), and so on. An identifier whose individual is lost is deleted.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAuthentifiant"),
      .Index = {IndexUnique({"Login", "GenreAuthentifiant", "GenreConnexion"}),
                IndexUnique({"NumeroIndividu", "GenreAuthentifiant", "GenreConnexion"}),
                IndexNonUnique({"GenreAuthentifiant", "GenreConnexion"}),
                IndexNonUnique({"NumeroIndividu", "GenreConnexion"})},
      .References = {ReferenceParGenre(TypeInfo<TypeGenreConnexion>(), "GenreConnexion", "NumeroIndividu", ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiPersonnel", "TXiResponsable", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroIndividu")},
  };
  return schema;
}

void TXiAuthentifiant_Base::AfterConstruction() {
  // Before the indexes are made: they take the field's comparison then.
  GetInfosChamps()->GetInfoChamp(QStringLiteral("Login"))->FComparateur = &ComparerLoginsChiffres;
  DeclarerAbreviationComparaison(&ComparerLoginsChiffres, &AbregerLoginChiffre);
  TXiSchema::AfterConstruction();
}

uint32_t TXiAuthentifiant_Base::NumeroIndividuParLogin(const QString& ALogin, TypeGenreConnexion AGenreConnexion) {
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, ALogin);
  const uint32_t numero = NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, AGenreConnexion);
  return numero ? Lire(numero).NumeroIndividu : 0;
}

void TXiAuthentifiant_Base::LoginUnique(const QString& ATexte, TypeGenreConnexion AGenreConnexion, QString& ALogin) {
  QString base = ATexte;
  base.remove(QLatin1Char(' '));
  QString candidat = base;
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, candidat);
  // The counter is incremented before use, so the first suffix is 2: "Jean Paul" tries JeanPaul,
  // then JeanPaul2, then JeanPaul3. The key must be rebuilt for each candidate, or the search
  // would keep finding the same row.
  for (int64_t compteur = 1; NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, AGenreConnexion) != 0;) {
    candidat = base + QString::number(++compteur);
    DefinirLoginRecherche(login, candidat);
  }
  ALogin = candidat;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeAuthentifiant)

}  // namespace ks
