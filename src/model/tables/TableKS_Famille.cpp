/*
 * Describes the family table and answers which families apply to a kind of element. Both kind
 * queries walk the name index and filter on Genres; one then sorts by number, the other counts in
 * name order. The check for the fixed family looks it up by name each time.
 */
#include "model/tables/TableKS_Famille.h"

#include <algorithm>

#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeFamille, Ident, Genres, Nom, EstPublie, Proprietaire)

const TSchemaTable& TXiFamille_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiFamille"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"Proprietaire"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // A lost user copy leaves its families without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
  return schema;
}

bool TXiFamille::EstFamilleFixe(uint32_t ANumero) {
  // Zero must be turned away first: with the mode on and no CFA family, the lookup also gives 0
  // and the two would match.
  if (ANumero == 0 || !CFAActive()) return false;
  return ANumero == NumeroFamilleCFA();
}

TCardinalDynArray TXiFamille::NumerosFamillesDuGenre(TypeGenreFamilles AGenre) {
  TCardinalDynArray numeros;
  for (uint32_t numero : IndexNom()->TousLesNumeros())
    if (GenresFamillesContient(Lire(numero).Genres, AGenre)) numeros.push_back(numero);
  // The walk gave name order: families met as 7 then 2 leave here as 2, 7.
  std::sort(numeros.begin(), numeros.end());
  return numeros;
}

uint32_t TXiFamille::NumeroNiemeFamilleDuGenre(int32_t AN, TypeGenreFamilles AGenre) {
  if (AN <= 0) return 0;
  int32_t compte = 0;
  for (uint32_t numero : IndexNom()->TousLesNumeros()) {
    const TypeFamille& famille = Lire(numero);
    if (!GenresFamillesContient(famille.Genres, AGenre)) continue;
    // An unnamed match ends the search with 0; the next family is not tried instead.
    if (++compte == AN) return famille.Nom.isEmpty() ? 0 : numero;
  }
  return 0;
}

void TXiFamille::InitialiserNouveau(TypeFamille& ARecord) {
  TXiFamille_Base::InitialiserNouveau(ARecord);
  ARecord.EstPublie = true;
  // Position 0 is TXiCopieUtilisateur, the first entry of TablesGardees.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeFamille)

KS_CLASSE_DEFINIE(TXiFamille)

}  // namespace ks
