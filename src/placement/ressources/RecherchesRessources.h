// Lookups and walks over the resource table that the room and teacher
// services, the imports and exports and the checks use. Each one that moves
// a cursor puts it back unless it says otherwise.
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "placement/cours/ParenteCours.h"

namespace ks {

enum class TypeGenreRessource : uint8_t;

// The resource of that kind, name and first name (index by kind, name,
// first name) becomes current (true); else the one current before stays.
bool ChercherRessourceParGenreNomPrenom(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre, const QString& ANom,
                                        const QString& APrenom);
// The subjects of the resource's courses that are not fathers, ascending, once each.
TCardinalDynArray MatieresDesCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource);
// The classes, TD and option groups of the resource's courses, ascending, once each.
TCardinalDynArray PublicsDesCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource);
// Neither a room group nor a room of one.
bool SalleHorsGroupe(TBaseXiKS& ABaseXi, uint32_t ASalle);
// Each resource of the kind made current in the order of the index by kind
// (the next one noted before the call, so that the function may move the
// cursor); true from the function ends the walk. The last answer.
bool ParcourirRessourcesDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre, TFonctionParcoursCours AFonction,
                                void* AData);
int32_t CompterRessourcesDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre);
// The display name of the user copy owning the resource; empty without owner.
QString NomProprietaireRessource(TBaseXiKS& ABaseXi, uint32_t ARessource);
// The partition of that name in the class becomes current (true); the
// partition cursor is not put back.
bool ChercherPartitionDeClasse(TBaseXiKS& ABaseXi, uint32_t AClasse, const QString& ANom);

}  // namespace ks
