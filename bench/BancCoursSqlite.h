// The SQLite side of the benchmarks that read stored courses: the columns of
// the courses' current stored layout and of the course-resource links, and a
// course row selected back into a TypeCours, each reference resolved from
// Ident to article number through a hash map of the referenced table (as the
// descriptors resolve them through the tables' ident indexes).
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <unordered_map>

#include "model/tables/TableKS_Cours.h"

namespace ks::banc {

inline const char* const cColonnesCoursSqlite =
    "IDENT, PARENTECOURS, ETAT, DOMAINECOURS, DOMAINEPOTENTIEL, COURSMOBILE, COMPACTABILITE, FRACTIONNEMENT, PLACE, "
    "DUREE, NOMBRESEMAINES, IDENTMATIERE, IDENTPONDERATIONAVANTAPPORT, IDENTPONDERATIONAPRESAPPORT, "
    "IDENTPONDERATIONT2, IDENTTYPOLOGIE, IDENTREGROUPEMENT, RAISONECHEC, COULEUR, PROTECTION, IDENTPROPRIETAIRE, "
    "MEMO, EFFECTIFCOURS, GENRECREATEUR, IDENTDERNIERMODIFIANT, GENREDERNIERMODIFIANT, IDENTCREATEUR, DATEMODIF, "
    "DERNIEREMODIF, IDENTSITE, STATUSEXPORTATIONVELMARA, RESPECTERPAUSES, APPELOBLIG";
inline constexpr int cNombreColonnesCoursSqlite = 33;
inline const char* const cColonnesLiensCoursSqlite = "IDENT, IDENTRESSOURCE, IDENTCOURS, DOMAINERELATION, NUMEROORDRE";

// Ident to article number of one referenced table.
using TCarteIdentsSqlite = std::unordered_map<uint32_t, uint32_t>;
inline uint32_t NumeroCarteSqlite(const TCarteIdentsSqlite& ACarte, int64_t AIdent) {
  const auto it = ACarte.find(uint32_t(AIdent));
  return it == ACarte.end() ? 0u : it->second;
}

// The tables a course refers to.
struct TCartesCoursSqlite {
  const TCarteIdentsSqlite& Matieres;
  const TCarteIdentsSqlite& Ponderations;
  const TCarteIdentsSqlite& Typologies;
  const TCarteIdentsSqlite& Copies;
  const TCarteIdentsSqlite& Sites;
  const TCarteIdentsSqlite& Ressources;
};

// The row of a statement selecting cColonnesCoursSqlite into ACours.
inline void LireCoursSqlite(sqlite3_stmt* s, const TCartesCoursSqlite& ACartes, TypeCours& r) {
  int c = 0;
  auto entier = [&] { return sqlite3_column_int64(s, c++); };
  r.Ident = uint32_t(entier());
  r.ParenteCours = TypeParenteCours(entier());
  r.Etat = TypeEtatCours(entier());
  r.DomaineCours = TypeDomaine::DepuisValeur(uint64_t(entier()));
  r.DomainePotentiel = TypeDomaine::DepuisValeur(uint64_t(entier()));
  r.CoursMobile = Boolean::DepuisOctet(uint8_t(entier()));
  r.Compactabilite = {};
  r.Compactabilite.Octets()[0] = uint8_t(entier());
  r.Fractionnement = TypeGenreFractionnement(entier());
  r.Place = int32_t(entier()), r.Duree = int32_t(entier()), r.NombreSemaines = int32_t(entier());
  r.NumeroMatiere = NumeroCarteSqlite(ACartes.Matieres, entier());
  r.NumeroPonderationAvantApport = NumeroCarteSqlite(ACartes.Ponderations, entier());
  r.NumeroPonderationApresApport = NumeroCarteSqlite(ACartes.Ponderations, entier());
  r.NumeroPonderationT2 = NumeroCarteSqlite(ACartes.Ponderations, entier());
  r.NumeroTypologie = NumeroCarteSqlite(ACartes.Typologies, entier());
  r.NumeroRegroupement = uint32_t(entier());
  r.RaisonEchec = TypeRaisonEchec(entier());
  r.Couleur = TColor(entier());
  r.Protection = TypeProtectionAcces(entier());
  r.Proprietaire = NumeroCarteSqlite(ACartes.Copies, entier());
  r.Memo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
  ++c;
  r.EffectifCours = uint32_t(entier());
  r.Createur.Genre = TypeGenreModifiant(entier());
  const int64_t dernier = entier();
  r.DernierModifiant.Genre = TypeGenreModifiant(entier());
  const auto modifiant = [&](TypeGenreModifiant AGenre) -> const TCarteIdentsSqlite& {
    return AGenre == TypeGenreModifiant::dmRessource ? ACartes.Ressources : ACartes.Copies;
  };
  r.DernierModifiant.Numero = NumeroCarteSqlite(modifiant(r.DernierModifiant.Genre), dernier);
  r.Createur.Numero = NumeroCarteSqlite(modifiant(r.Createur.Genre), entier());
  r.DateModif = sqlite3_column_double(s, c++);
  r.DerniereModif = uint32_t(entier());
  r.NumeroSite = NumeroCarteSqlite(ACartes.Sites, entier());
  r.StatusExportationVelmara = TypeStatusExportationVelmara(entier());
  r.RespecterPauses = Boolean::DepuisOctet(uint8_t(entier()));
  r.AppelOblig = Boolean::DepuisOctet(uint8_t(entier()));
}

}  // namespace ks::banc
