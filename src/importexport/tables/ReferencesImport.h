// The reference records an import line names by text (a civility, a
// country, a family, a curriculum, a calendar period...) turned into article
// numbers, each record created through the base's business service when none
// matches.
//
// Contract, for every ChercherOuCreer... routine:
//  - The lookup is the table's index (its own comparison: case and spacing
//    are compared as the index compares them).
//  - A creation is one service call, nested in the transaction the running
//    import holds (an import run is one transaction of its base); the
//    routines open none of their own.
//  - A creation the service refuses (a refused name, a missing right, a
//    service the base does not register) answers 0 with AEstCree false: the
//    caller refuses its line or skips the value. Only the insurances, the
//    mutual insurers, the contribution reasons and ModifierQuotiteMatiereCursus
//    let the service's exception reach the caller.
//  - They work on the base they are given: the running import's
//    (TImportKS::GetFXiBase), the served base when one is served.
//
// Threads: the main thread, like the services.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "model/calendrier/Domaine.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

class TBaseXiKS;
enum class TypeGenreApport : uint8_t;

// The creation wrappers of course typologies and weightings
// (CreerTypologieCoursClient, CreerPonderationClient) are the model's client
// functions (model/services/FonctionsClientServices.h), which the stored
// tables' default rows share.

// --- the find-or-create family ---

uint32_t ChercherOuCreerCivilite(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
// A place (town) created without country.
uint32_t ChercherOuCreerLieu(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
// The three that raise again what the service raised.
uint32_t ChercherOuCreerAssurance(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
uint32_t ChercherOuCreerMutuelle(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
uint32_t ChercherOuCreerMotifCotisation(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
uint32_t ChercherOuCreerProvince(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
// A country looked up by name, or by nationality; created with the text as
// both name and nationality, and the code " ".
uint32_t ChercherOuCreerPays(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
uint32_t ChercherOuCreerNationalite(TBaseXiKS& ABase, const QString& ANationalite, bool& AEstCree);
uint32_t ChercherOuCreerLienParente(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
uint32_t ChercherOuCreerProfession(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
uint32_t ChercherOuCreerSituation(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
uint32_t ChercherOuCreerModaliteAdmission(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
uint32_t ChercherOuCreerTypologieCours(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
// A site created in the colour of buttons.
uint32_t ChercherOuCreerSite(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree);
// The family of that name, created with the genre AGenre alone; a family
// found without AGenre gains it (0 when the service refuses it).
uint32_t ChercherOuCreerFamille(TBaseXiKS& ABase, const QString& ANom, TypeGenreFamilles AGenre, bool& AEstCree);
// 0 unless AFamille is given, ANom is not empty and the family exists, holds
// AGenre and has a name; then the sub-family of that name in it.
uint32_t ChercherOuCreerSousFamille(TBaseXiKS& ABase, const QString& ANom, uint32_t AFamille,
                                    TypeGenreFamilles AGenre, bool& AEstCree);
// The link (element, genre, family, sub-family); created by adding the
// sub-family to the element for the genre.
uint32_t ChercherOuCreerRelationFamille(TBaseXiKS& ABase, uint32_t AFamille, uint32_t ASousFamille,
                                        uint32_t AElement, bool& AEstCree, TypeGenreFamilles AGenre);
// With a code, or without homonyms, the curriculum equal on label and code;
// otherwise the only curriculum of that label (0 when several).
uint32_t ChercherCursus(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool AAvecHomonymes);
uint32_t ChercherOuCreerCursus(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool& AEstCree);
// With a code, the module equal on label and code; without, the only module
// of that label.
uint32_t ChercherOuCreerModule(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool& AEstCree);
uint32_t ChercherOuCreerRelationCursusModule(TBaseXiKS& ABase, uint32_t ACursus, uint32_t AModule, bool& AEstCree);
// Among the labels of that text, the first whose element (that of the first
// subject contribution bearing it) is AElement; else a new label (AEstCree).
// ACree: the label's number as the creation gave it. Any exception gives 0.
uint32_t ChercherOuCreerLibelleMatiereCursus(TBaseXiKS& ABase, const QString& ALibelle, uint32_t AElement,
                                             bool& AEstCree, uint32_t& ACree);
// The contribution (genre, element, subject); created optional when a label
// is given, else compulsory. Any exception gives 0.
uint32_t ChercherOuCreerMatiereCursus(TBaseXiKS& ABase, uint32_t AMatiere, uint32_t AElement,
                                      TypeGenreApport AGenreApport, uint32_t ALibelle);
// IServiceMatiereCursus.ModifierQuotite: whether a number came back; its
// failures reach the caller.
bool ModifierQuotiteMatiereCursus(TBaseXiKS& ABase, uint32_t ANumeroMatiereCursus, uint32_t ANumeroType,
                                  int32_t ADuree);
uint32_t ChercherCalendrier(TBaseXiKS& ABase, const QString& ALibelle);
// A calendar created here starts without period (the service's are deleted);
// one found keeps its periods.
uint32_t ChercherOuCreerCalendrier(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree);
uint32_t ChercherPeriode(TBaseXiKS& ABase, const QString& ALibelle, uint32_t ACalendrier);
// The period created becomes current in the periods' cursor.
uint32_t ChercherOuCreerPeriode(TBaseXiKS& ABase, const QString& ALibelle, uint32_t ACalendrier,
                                const TypeDomaine& ADomaine, bool& AEstCree, uint32_t AOrdre);

}  // namespace ks
