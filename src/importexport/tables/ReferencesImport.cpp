/*
 * Turns the names and codes read from an import line into the numbers of reference rows, creating
 * the row when none matches. Most functions search an index, call a creation routine or service if
 * nothing is found, then either search again or use the number handed back. A result of 0 means
 * that no row could be found or made, and AEstCree is true only when this very call made one, so
 * that the caller can tell a creation from a match. Relations need the numbers of both sides, so
 * their two ends must be resolved first. Errors are not handled uniformly: some functions turn a
 * failed service call into 0, others let the exception reach the caller.
 */
#include "importexport/tables/ReferencesImport.h"

#include <exception>
#include <utility>

#include "core/objects/Exception.h"
#include "importexport/tables/AppelProtege.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Assurance.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_MotifCotisation.h"
#include "model/interfaces/ServiceKS_Mutuelle.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/services/FonctionsClientServices.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace {

// The first row of AIndex equal to the key ARemplir fills on its first
// AChamps fields; 0 when none.
template <class T, class F>
uint32_t Premier(TIndexComparaison<T>* AIndex, int32_t AChamps, F&& ARemplir) {
  // The key starts with default values and the comparison stops after AChamps fields, so ARemplir
  // must fill at least the leading fields being compared. A field filled beyond that count has no
  // effect on the search.
  T cle{};
  ARemplir(cle);
  return AIndex->Premier(cle, AChamps);
}
// Gives every matching row instead of the first, which is how homonyms are counted when only the
// leading field, the name, is compared.
template <class T, class F>
TCardinalDynArray Tous(TIndexComparaison<T>* AIndex, int32_t AChamps, F&& ARemplir) {
  T cle{};
  ARemplir(cle);
  return AIndex->Numeros(cle, AChamps);
}

// The common shape: the key looked up, else AWrapper (true when the creation
// call returned) and the key looked up again.
template <class FChercher, class FCreer>
uint32_t ChercherSinonCreerPuisChercher(bool& AEstCree, FChercher&& AChercher, FCreer&& ACreer) {
  // Cleared before anything else, so the flag is already right on each early return and also if
  // one of the two calls throws.
  AEstCree = false;
  if (const uint32_t trouve = AChercher()) return trouve;
  if (!ACreer()) return 0;
  // The creation says only whether it went through, so the number comes from running the same
  // search again. If the new row does not match that search, the result is 0 and the creation is
  // not announced.
  const uint32_t cree = AChercher();
  AEstCree = cree != 0;
  return cree;
}

// A creation whose service hands the number back: the exception is the
// caller's (the three reference lists that let it through).
template <class FChercher, class FCreer>
uint32_t ChercherSinonCreerNumero(bool& AEstCree, FChercher&& AChercher, FCreer&& ACreer) {
  AEstCree = false;
  if (const uint32_t trouve = AChercher()) return trouve;
  // Stays 0 if the service returns without filling it, and the caller then sees neither a number
  // nor a creation.
  uint32_t cree = 0;
  ACreer(cree);
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherPays(TBaseXiKS& ABase, const QString& ANom) {
  return Premier(ABase.XiPays()->IndexNom(), 1, [&](TypePays& p) { p.Nom = ANom; });
}
// Nationalities have no table of their own: they are a second index over the countries.
uint32_t ChercherNationalite(TBaseXiKS& ABase, const QString& ANationalite) {
  return Premier(ABase.XiPays()->IndexNationalite(), 1, [&](TypePays& p) { p.Nationalite = ANationalite; });
}

// Both fields have to match, so an empty code finds only a row whose code is empty, not any row
// with that name.
uint32_t ChercherCursusParLibelleEtCode(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode) {
  return Premier(ABase.XiCursus()->Index(0), 2, [&](TypeCursus& c) {
    c.Libelle = ALibelle;
    c.Code = ACode;
  });
}
uint32_t ChercherModuleParLibelleEtCode(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode) {
  return Premier(ABase.XiModule()->Index(0), 2, [&](TypeModule& m) {
    m.Libelle = ALibelle;
    m.Code = ACode;
  });
}

}  // namespace

uint32_t ChercherOuCreerCivilite(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return Premier(ABase.XiCivilite()->IndexNom(), 1, [&](TypeCivilite& c) { c.Nom = ANom; }); },
      [&] { return CreerCiviliteClient(ABase, ANom); });
}

// Written out instead of using the shared helpers because the creation returns the new number
// directly, with no success flag and no second search.
uint32_t ChercherOuCreerLieu(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = ABase.XiLieu()->IdentsParLibelle(ALibelle)) return trouve;
  const uint32_t cree = CreerLieuClient(ABase, ALibelle);
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherOuCreerAssurance(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  // An exception from the service's Creer passes through here. AEstCree is already false by then.
  return ChercherSinonCreerNumero(
      AEstCree, [&] { return Premier(ABase.XiAssurance()->IndexNom(), 1, [&](TypeAssurance& a) { a.Nom = ANom; }); },
      [&](uint32_t& ACree) { ServiceAssurance(ABase)->Creer(ANom, ACree); });
}

uint32_t ChercherOuCreerMutuelle(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  return ChercherSinonCreerNumero(
      AEstCree, [&] { return Premier(ABase.XiMutuelle()->IndexNom(), 1, [&](TypeMutuelle& m) { m.Nom = ANom; }); },
      [&](uint32_t& ACree) { ServiceMutuelle(ABase)->Creer(ANom, ACree); });
}

uint32_t ChercherOuCreerMotifCotisation(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  return ChercherSinonCreerNumero(
      AEstCree,
      [&] { return Premier(ABase.XiMotifCotisation()->IndexNom(), 1, [&](TypeMotifCotisation& m) { m.Nom = ANom; }); },
      [&](uint32_t& ACree) { ServiceMotifCotisation(ABase)->Creer(ANom, ACree); });
}

uint32_t ChercherOuCreerProvince(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = Premier(ABase.XiProvince()->IndexNom(), 1, [&](TypeProvince& p) { p.Nom = ANom; }))
    return trouve;
  uint32_t cree = 0;
  // The routine gives both a success flag and a number. A success with the number 0 still returns
  // 0 and leaves AEstCree false.
  if (!CreerProvinceClient(ABase, ANom, cree)) return 0;
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherOuCreerPays(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  // A country is created with the same text in both name arguments, as the import has nothing else
  // to give, and is then found again by its name.
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return ChercherPays(ABase, ANom); },
      [&] { return CreerPaysClient(ABase, ANom, ANom, QStringLiteral(" ")); });
}

// A nationality that is not found adds a row to the countries table, with its text in both name
// arguments, so the second search, which goes by nationality, can match it.
uint32_t ChercherOuCreerNationalite(TBaseXiKS& ABase, const QString& ANationalite, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return ChercherNationalite(ABase, ANationalite); },
      [&] { return CreerPaysClient(ABase, ANationalite, ANationalite, QStringLiteral(" ")); });
}

uint32_t ChercherOuCreerLienParente(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] {
        return Premier(ABase.XiLienParente()->IndexLibelle(), 1, [&](TypeLienParente& l) { l.Libelle = ALibelle; });
      },
      [&] { return CreerLienParenteClient(ABase, ALibelle); });
}

uint32_t ChercherOuCreerProfession(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] {
        return Premier(ABase.XiProfession()->IndexLibelle(), 1, [&](TypeProfession& p) { p.Libelle = ALibelle; });
      },
      [&] { return CreerProfessionClient(ABase, ALibelle); });
}

uint32_t ChercherOuCreerSituation(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] { return Premier(ABase.XiSituation()->IndexLibelle(), 1, [&](TypeSituation& s) { s.Libelle = ALibelle; }); },
      [&] { return CreerSituationClient(ABase, ALibelle); });
}

uint32_t ChercherOuCreerModaliteAdmission(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] {
        return Premier(ABase.XiModaliteAdmission()->IndexLibelle(), 1,
                       [&](TypeModaliteAdmission& m) { m.Libelle = ALibelle; });
      },
      [&] { return CreerModaliteAdmissionClient(ABase, ALibelle); });
}

uint32_t ChercherOuCreerTypologieCours(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return ABase.XiTypologieCours()->NumeroParNom(ANom); },
      [&] { return CreerTypologieCoursClient(ABase, ANom); });
}

uint32_t ChercherOuCreerSite(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  // The import line gives only a name, so a new site takes clBtnFace as its colour.
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return ABase.XiSite()->NumeroParNom(ANom); },
      [&] { return CreerSiteClient(ABase, ANom, clBtnFace); });
}

uint32_t ChercherOuCreerFamille(TBaseXiKS& ABase, const QString& ANom, TypeGenreFamilles AGenre, bool& AEstCree) {
  AEstCree = false;
  TXiFamille* familles = ABase.XiFamille();
  if (const uint32_t trouvee = familles->NumeroParNom(ANom)) {
    // Family names are searched without regard to genre. A family that exists under another genre
    // is extended instead of duplicated, and AEstCree stays false because no row was made. If the
    // genre cannot be added the result is 0, so the caller does not get a family that lacks it.
    if (GenresFamillesContient(familles->Lire(trouvee).Genres, AGenre)) return trouvee;
    return AppelProtege([&] { ServiceFamille(ABase)->AjouterGenre(trouvee, AGenre); }) ? trouvee : 0;
  }
  // Reached only when no family bears the name: the new one starts with the requested genre alone.
  TypeGenresFamilles genres;
  genres.Inclure(AGenre);
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return familles->NumeroParNom(ANom); }, [&] { return CreerFamilleClient(ABase, genres, ANom); });
}

uint32_t ChercherOuCreerSousFamille(TBaseXiKS& ABase, const QString& ANom, uint32_t AFamille,
                                    TypeGenreFamilles AGenre, bool& AEstCree) {
  AEstCree = false;
  // The parent must exist before it is read on the next line, so the order of these tests and of
  // the read matters. An empty name or a family number of 0 gives 0 without any creation.
  if (AFamille == 0 || ANom.isEmpty() || !ABase.XiFamille()->ArticleExiste(AFamille)) return 0;
  const TypeFamille famille = ABase.XiFamille()->Lire(AFamille);
  // The parent is not adjusted here: a family without the requested genre is refused, whereas
  // ChercherOuCreerFamille would add the genre. Calling that function first with the same genre
  // meets this condition.
  if (!GenresFamillesContient(famille.Genres, AGenre) || famille.Nom.isEmpty()) return 0;
  return ChercherSinonCreerPuisChercher(
      AEstCree, [&] { return ABase.XiSousFamille()->NumeroParFamilleEtNom(AFamille, ANom); },
      [&] { return CreerSousFamilleClient(ABase, ANom, AFamille); });
}

uint32_t ChercherOuCreerRelationFamille(TBaseXiKS& ABase, uint32_t AFamille, uint32_t ASousFamille,
                                        uint32_t AElement, bool& AEstCree, TypeGenreFamilles AGenre) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] {
        // All four fields are compared, so one element may have relations with several families or
        // sub-families without one being taken for another.
        return Premier(ABase.XiRelationFamille()->IndexElementFamilleGenreSousFamille(), 4,
                       [&](TypeRelationFamille& r) {
                         r.NumeroElement = AElement;
                         r.GenreFamille = AGenre;
                         r.NumeroFamille = AFamille;
                         r.NumeroSousFamille = ASousFamille;
                       });
      },
      [&] { return AjouterSousFamilleAElementClient(ABase, ASousFamille, AGenre, AElement); });
}

// Finds a curriculum by name and code or, when the code is empty and AAvecHomonymes is true, by
// name alone. With AAvecHomonymes false, an empty code is itself a value to match.
uint32_t ChercherCursus(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool AAvecHomonymes) {
  if (!ACode.isEmpty() || !AAvecHomonymes) return ChercherCursusParLibelleEtCode(ABase, ALibelle, ACode);
  const TCardinalDynArray homonymes =
      Tous(ABase.XiCursus()->Index(0), 1, [&](TypeCursus& c) { c.Libelle = ALibelle; });
  // A name alone is accepted only if it is unambiguous: with Licence/L as the one row, Licence
  // gives it; with Licence/L and Licence/L2, the result is 0 instead of an arbitrary choice.
  return homonymes.size() == 1 ? homonymes.front() : 0;
}

uint32_t ChercherOuCreerCursus(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = ChercherCursus(ABase, ALibelle, ACode, true)) return trouve;
  if (!CreerCursusClient(ABase, ALibelle, ACode)) return 0;
  // Searches the exact pair and not the name alone. If Licence/L and Licence/L2 exist and Licence
  // is created without a code, three rows bear the name, and a search by name would give 0 for the
  // row just made.
  const uint32_t cree = ChercherCursusParLibelleEtCode(ABase, ALibelle, ACode);
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherOuCreerModule(TBaseXiKS& ABase, const QString& ALibelle, const QString& ACode, bool& AEstCree) {
  AEstCree = false;
  uint32_t trouve = 0;
  // Same rule as for curricula: a code must match together with the name, while a name without a
  // code counts only if a single module bears it.
  if (!ACode.isEmpty()) {
    trouve = ChercherModuleParLibelleEtCode(ABase, ALibelle, ACode);
  } else {
    const TCardinalDynArray homonymes =
        Tous(ABase.XiModule()->Index(0), 1, [&](TypeModule& m) { m.Libelle = ALibelle; });
    if (homonymes.size() == 1) trouve = homonymes.front();
  }
  if (trouve) return trouve;
  if (!CreerModuleAvecCodeClient(ABase, ALibelle, ACode)) return 0;
  // The exact pair again, since the new module may share its name with others.
  const uint32_t cree = ChercherModuleParLibelleEtCode(ABase, ALibelle, ACode);
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherOuCreerRelationCursusModule(TBaseXiKS& ABase, uint32_t ACursus, uint32_t AModule, bool& AEstCree) {
  return ChercherSinonCreerPuisChercher(
      AEstCree,
      [&] {
        return Premier(ABase.XiRelationCursusModule()->Index(0), 2, [&](TypeRelationCursusModule& r) {
          r.NumeroCursus = ACursus;
          r.NumeroModule = AModule;
        });
      },
      [&] {
        // AjouterModule reports through an exception or a number, whereas the helper expects true
        // or false. The protected call supplies that answer, and the number is dropped because the
        // second search finds the relation by its two ends.
        return AppelProtege([&] {
          uint32_t cree = 0;
          ServiceCursus(ABase)->AjouterModule(ACursus, AModule, cree);
        });
      });
}

// Finds the label with this text that already serves AElement, or creates one. ACree receives a
// number only for a new label and stays 0 when an existing one is returned, so the result and
// ACree are not interchangeable.
uint32_t ChercherOuCreerLibelleMatiereCursus(TBaseXiKS& ABase, const QString& ALibelle, uint32_t AElement,
                                             bool& AEstCree, uint32_t& ACree) {
  AEstCree = false;
  ACree = 0;
  try {
    TXiMatiereCursus* apports = ABase.XiMatiereCursus();
    for (const uint32_t libelle : ABase.XiLibelleMatiereCursus()->IdentsParLibelle(ALibelle)) {
      const TCardinalDynArray porteurs = apports->IdentsParLibelle(libelle);
      // The same text may exist as several labels. One borne by no contribution, or whose first
      // bearer belongs to another element, is passed over: if the text is used only for element 5
      // and AElement is 7, a second label with that text is created.
      if (porteurs.empty() || apports->Lire(porteurs.front()).NumeroElement != AElement) continue;
      return ABase.XiLibelleMatiereCursus()->ArticleExiste(libelle) ? libelle : 0;
    }
    ServiceMatiereCursus(ABase)->CreerLibelle(ALibelle, ACree);
    AEstCree = ACree != 0;
    return ACree;
  } catch (const Exception&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

uint32_t ChercherOuCreerMatiereCursus(TBaseXiKS& ABase, uint32_t AMatiere, uint32_t AElement,
                                      TypeGenreApport AGenreApport, uint32_t ALibelle) {
  // Covers the searches as well as the creation, so a failure at any step becomes 0 for the caller
  // instead of an exception.
  try {
    TXiMatiereCursus* apports = ABase.XiMatiereCursus();
    // The label plays no part in this search. A contribution already there for the same genre,
    // element and subject is returned as it stands, and neither ALibelle nor the nature derived
    // from it is applied to it.
    if (const uint32_t trouve = apports->IdentParGenreElementMatiere(AGenreApport, AElement, AMatiere))
      return apports->ArticleExiste(trouve) ? trouve : 0;
    uint32_t cree = 0;
    // The nature follows from the label: a number other than 0 makes the contribution a choice
    // within that label, and 0 makes it compulsory.
    ServiceMatiereCursus(ABase)->CreerPourLElementDuGenre(
        AMatiere, AGenreApport, AElement,
        ALibelle != 0 ? TypeNatureApport::NA_AuChoix : TypeNatureApport::NA_Obligatoire, ALibelle, cree);
    return cree;
  } catch (const Exception&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// Unlike the two functions above, this one does not catch the service's exceptions. The result is
// true only if the service hands back a number other than 0.
bool ModifierQuotiteMatiereCursus(TBaseXiKS& ABase, uint32_t ANumeroMatiereCursus, uint32_t ANumeroType,
                                  int32_t ADuree) {
  uint32_t cree = 0;
  ServiceMatiereCursus(ABase)->ModifierQuotite(ANumeroMatiereCursus, ANumeroType, ADuree, cree);
  return cree != 0;
}

uint32_t ChercherCalendrier(TBaseXiKS& ABase, const QString& ALibelle) {
  return ABase.XiCalendrier()->NumeroParLibelle(ALibelle);
}

uint32_t ChercherOuCreerCalendrier(TBaseXiKS& ABase, const QString& ALibelle, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = ChercherCalendrier(ABase, ALibelle)) return trouve;
  // Creation gives no number, so the calendar is searched again by its label before its periods
  // can be handled.
  if (!CreerCalendrierClient(ABase, ALibelle, 0, false)) return 0;
  const uint32_t cree = ChercherCalendrier(ABase, ALibelle);
  AEstCree = cree != 0;
  if (cree) {
    // The service gives a new calendar its model's periods: the import
    // makes its own.
    for (const uint32_t periode : ABase.XiPeriode()->IdentsParCalendrier(cree))
      AppelProtege([&] { ServicePeriode(ABase)->Supprimer(periode); });
  }
  return cree;
}

// A period is identified by its label within a calendar: S1 may exist in two calendars, and the
// calendar number decides which one is meant.
uint32_t ChercherPeriode(TBaseXiKS& ABase, const QString& ALibelle, uint32_t ACalendrier) {
  return ABase.XiPeriode()->NumeroParCalendrierEtLibelle(ACalendrier, ALibelle);
}

uint32_t ChercherOuCreerPeriode(TBaseXiKS& ABase, const QString& ALibelle, uint32_t ACalendrier,
                                const TypeDomaine& ADomaine, bool& AEstCree, uint32_t AOrdre) {
  AEstCree = false;
  if (const uint32_t trouve = ChercherPeriode(ABase, ALibelle, ACalendrier)) return trouve;
  uint32_t cree = 0;
  // Both answers count: a success without a number is treated as a failure, so AEstCree is set
  // further down without another test.
  if (!CreerPeriodeClient(ABase, ALibelle, ACalendrier, ADomaine, AOrdre, cree) || cree == 0) return 0;
  // Done only for a period that has just been created; one found by the search returns earlier
  // without touching the current row.
  ABase.XiPeriode()->GestionCourant()->Acceder(cree);
  AEstCree = true;
  return cree;
}

}  // namespace ks
