/*
 * Declares the stored shape of the resource wishes and unavailabilities, then answers which weeks
 * carry either at a given place of the grid. The row lookups come from the header and go through
 * the schema's second index, so its layout and those lookups must change together. DomainesEnPlace
 * empties the two results and lets CumulerDomainesEnPlace add to them, one resource after the
 * other.
 */
#include "model/tables/TableKS_DisponibiliteRessource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDisponibiliteRessource, Ident, Genre, NumeroRessource, PlaceDebut, PlaceFin, DomaineDisponibilite)

const TSchemaTable& TXiDisponibiliteRessource_Base::Schema() {
  // Index(1) in the header is the second entry here, counted from 0; its leading NumeroRessource
  // serves the search by resource alone, and Genre after it sorts the rows of one resource. A row
  // needs a resource, hence ZeroRefuse and a corrector that deletes instead of writing 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDisponibiliteRessource"),
      .Index = {IndexNonUnique({"NumeroRessource"}), IndexNonUnique({"NumeroRessource", "Genre"})},
      .References = {Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

TCardinalDynArray TXiDisponibiliteRessource::IdentsParRessourceDomaineEtGenres(uint32_t ARessource,
                                                                              const TypeDomaine& ADomaine,
                                                                              const TypeGenresDisponibilite& AGenres) {
  TCardinalDynArray lignes = IdentsParRessource(ARessource);
  std::size_t gardees = 0;
  // The kept rows are packed at the front of the array being read. gardees never passes the read
  // position, so no unread row is overwritten, and the size changes only after the loop. With rows
  // 4, 7, 9 and 7 rejected, the array becomes 4, 9, 9, then 4, 9.
  for (uint32_t ligne : lignes) {
    const TypeDisponibiliteRessource& d = Lire(ligne);
    if (!d.DomaineDisponibilite.EstDisjoint(ADomaine) && AGenres.Contient(d.Genre)) lignes[gardees++] = ligne;
  }
  lignes.resize(gardees);
  return lignes;
}

TCardinalDynArray TXiDisponibiliteRessource::IdentsParRessourceEtDomaine(uint32_t ARessource,
                                                                        const TypeDomaine& ADomaine) {
  return IdentsParRessourceDomaineEtGenres(
      ARessource, ADomaine, TypeGenresDisponibilite{TypeGenreDisponibilite::GRVoeu, TypeGenreDisponibilite::GRDisponibilite});
}

void TXiDisponibiliteRessource::CumulerDomainesEnPlace(uint32_t ARessource, int32_t APlace,
                                                       const TypeDomaine& ADomaine, TypeDomaine& AIndisponibilites,
                                                       TypeDomaine& AVoeux) {
  // One read of each row: the weeks, the span and the genre are tested at once.
  for (uint32_t ligne : IdentsParRessource(ARessource)) {
    const TypeDisponibiliteRessource& d = Lire(ligne);
    // Both ends count: a row from 10 to 12 covers 10, 11 and 12, and is skipped for 9 or 13.
    if (d.DomaineDisponibilite.EstDisjoint(ADomaine) || APlace < d.PlaceDebut || APlace > d.PlaceFin) continue;
    // ADomaine only selects the rows; it does not cut what they add. Asked for weeks 3 and 4, a
    // row on weeks 4 to 6 adds 4, 5 and 6, so a caller that wants only the asked weeks must
    // intersect the result.
    if (d.Genre == TypeGenreDisponibilite::GRVoeu)
      AVoeux.AjouterDomaine(d.DomaineDisponibilite);
    else if (d.Genre == TypeGenreDisponibilite::GRDisponibilite)
      AIndisponibilites.AjouterDomaine(d.DomaineDisponibilite);
  }
}

void TXiDisponibiliteRessource::DomainesEnPlace(const TCardinalDynArray& ARessources, int32_t APlace,
                                                const TypeDomaine& ADomaine, TypeDomaine& AIndisponibilites,
                                                TypeDomaine& AVoeux) {
  // The accumulation only adds, so the results are emptied once, before the loop and not inside
  // it. With no resource both stay empty. ADomaine must be a different object from either result,
  // or it would be emptied before it is read.
  AIndisponibilites.Vider();
  AVoeux.Vider();
  for (uint32_t ressource : ARessources) CumulerDomainesEnPlace(ressource, APlace, ADomaine, AIndisponibilites, AVoeux);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDisponibiliteRessource)

}  // namespace ks
