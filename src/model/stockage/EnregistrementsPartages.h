// The stored records that several stored tables share, in one place so that
// each unit includes them rather than declaring its own:
//
//  - TypeNetDisponibilite: an unavailability or a wish of a row (a course, a
//    resource) in the week grid: Ident, the row's Ident (a signed 32-bit
//    value), the kind (one byte), the first and last places, the weeks;
//  - TypeNetAdministre: a user or a user group allowed on a protected row:
//    its kind (one byte), then the Ident of its user copy or user-group
//    copy; with its conversions to and from the row's TypeAdministre;
//  - TypeNetTelephonePortable: a mobile number, its calling code then the
//    number (two texts).
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/Resultat.h"
#include "model/calendrier/Domaine.h"
#include "model/tables/Administre.h"
#include "model/tables/GenreDisponibilite.h"

namespace ks {

class TBaseXiKS;
class TDictionnaireStructureChamp;
class TStructureTable;

struct TypeNetDisponibilite {
  uint32_t Ident = 0;
  int32_t IdentArticle = 0;  // the Ident of the row it belongs to
  TypeGenreDisponibilite Genre = TypeGenreDisponibilite::GRVoeu;
  int32_t PlaceDebut = 0;
  int32_t PlaceFin = 0;
  TypeDomaine DomaineDisponibilite;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDisponibilite)

struct TypeNetAdresse;
// The SQL values of a stored postal address: "ADRESSE1" to "ADRESSE4",
// "CODEPOSTAL", "IDENTLIEU", "IDENTPAYS", "IDENTPROVINCE".
void RemplirAdresseSQL(TDictionnaireStructureChamp& AChamps, const TypeNetAdresse& AAdresse);

// An administered party as stored: its kind (one byte), then its Ident.
struct TypeNetAdministre {
  TypeGenreAdministre Genre = TypeGenreAdministre::Grp;
  uint32_t IdentAdministre = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAdministre)

// The administered party's conversions (the user-administration queries'):
// reading, an Ident no copy carries gives 0 silently; writing, an article
// without Ident gives "Numero d'administré invalide !"; a kind out of range
// gives "Valeur hors bornes TypeGenreAdministre (%d)" both ways. The error
// is chained into AErreur.
void NetAdministreEnAdministre(TBaseXiKS* ABase, const TypeNetAdministre& ANet, TypeAdministre& AAdministre,
                               Ptr<IResultat>& AErreur);
void AdministreEnNetAdministre(TBaseXiKS* ABase, const TypeAdministre& AAdministre, TypeNetAdministre& ANet,
                               Ptr<IResultat>& AErreur);

// A mobile number as stored: the calling code, then the number.
struct TypeNetTelephonePortable {
  QString Indicatif;  // the calling code
  QString Numero;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTelephonePortable)

}  // namespace ks
