#include "model/stockage/NetTableKS_AnnulationCours.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesRessources.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace {

// An older cancellation in the current layout: the one weighting before and
// after contribution, the third apart (0: filled by the reader's rule).
template <class T>
TypeNetAnnulationCours EnAnnulationCouranteNAC(const T& AAncien, uint32_t AIdentCours, uint32_t AIdentT2) {
  TypeNetAnnulationCours e;
  e.Ident = AAncien.Ident;
  e.IdentCours = AIdentCours;
  e.DomaineAnnulation = AAncien.DomaineAnnulation;
  e.Place = AAncien.Place;
  e.Duree = AAncien.Duree;
  e.IdentMatiere = AAncien.IdentMatiere;
  e.IdentTypologie = AAncien.IdentTypologie;
  e.IdentSite = AAncien.IdentSite;
  e.IdentPonderationAvantApport = AAncien.IdentPonderation;
  e.IdentPonderationApresApport = AAncien.IdentPonderation;
  e.IdentPonderationT2 = AIdentT2;
  e.IdentMotifAnnulation = AAncien.IdentMotifAnnulation;
  e.DateAnnulation = AAncien.DateAnnulation;
  e.GenreModifiant = AAncien.GenreModifiant;
  e.IdentModifiant = AAncien.IdentModifiant;
  return e;
}

TypeNetAnnulationCours EnAnnulationCouranteNAC(const TypeNetAnnulationCoursAvant12_0_0& AAncien, bool& AAvecT2) {
  AAvecT2 = true;
  return EnAnnulationCouranteNAC(AAncien, AAncien.IdentCours, AAncien.IdentPonderationT2);
}
TypeNetAnnulationCours EnAnnulationCouranteNAC(const TypeNetAnnulationCoursAvant11_0_0& AAncien, bool& AAvecT2) {
  AAvecT2 = false;
  return EnAnnulationCouranteNAC(AAncien, AAncien.IdentCours, 0);
}
TypeNetAnnulationCours EnAnnulationCouranteNAC(const TypeNetAnnulationCoursAvant10_0_1& AAncien, bool& AAvecT2) {
  AAvecT2 = false;
  return EnAnnulationCouranteNAC(AAncien, 0, 0);
}

// The re-placing step (nothing without a grid conversion on the base).
void ReplacerAnnulationNAC(TBaseXiKS* ABase, TypeAnnulationCours& ARecord) {
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  ITempsGrille* temps = ABase ? ABase->ParametresTemps() : nullptr;
  if (!conversion || !temps) return;
  // 1. The duration in the new grid, integer division, no bound (a damaged
  //    stored grid leaves it as it is).
  const int64_t anciennes = conversion->PlacesParHeureAConvertir();
  if (anciennes > 0) ARecord.Duree = int32_t(int64_t(temps->GetPlacesParHeure()) * ARecord.Duree / anciennes);
  // 2. The place, or the non-place when it no longer fits.
  int32_t nouvelle = 0;
  ARecord.Place = conversion->ConvertirPlace(ARecord.Place, ARecord.Duree, nouvelle) ? nouvelle : temps->GetNonPlace();
}

}  // namespace

// --- cancellations ---------------------------------------------------------------------

void LireAnnulationCoursKS(TNetXiKS& ADescripteur, const TypeNetAnnulationCours& AEnr, bool AAvecT2, bool AReplacer,
                           TypeAnnulationCours& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, optionnelle, AErreur, convertie);
  ARecord.DomaineAnnulation = AEnr.DomaineAnnulation;
  ARecord.Place = AEnr.Place;
  ARecord.Duree = AEnr.Duree;
  ARecord.NumeroMatiere =
      IdentEnNumero(base ? base->XiMatiere() : nullptr, AEnr.IdentMatiere, obligatoire, AErreur, convertie);
  ARecord.NumeroTypologie =
      IdentEnNumero(base ? base->XiTypologieCours() : nullptr, AEnr.IdentTypologie, obligatoire, AErreur, convertie);
  ARecord.NumeroSite = IdentEnNumero(base ? base->XiSite() : nullptr, AEnr.IdentSite, optionnelle, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  ARecord.NumeroPonderationAvantApport =
      IdentEnNumero(ponderations, AEnr.IdentPonderationAvantApport, optionnelle, AErreur, convertie);
  ARecord.NumeroPonderationApresApport =
      IdentEnNumero(ponderations, AEnr.IdentPonderationApresApport, optionnelle, AErreur, convertie);
  ARecord.NumeroPonderationT2 =
      AAvecT2 ? IdentEnNumero(ponderations, AEnr.IdentPonderationT2, optionnelle, AErreur, convertie)
              : (ponderations ? ponderations->NumeroPonderationParDefaut() : 0);
  ARecord.NumeroMotifAnnulation = IdentEnNumero(base ? base->XiMotifAnnulation() : nullptr, AEnr.IdentMotifAnnulation,
                                                optionnelle, AErreur, convertie);
  ARecord.DateAnnulation = AEnr.DateAnnulation;
  TXiClientServeur_* auteurs = net_table_cours::TableModifiantNTC(base, AEnr.GenreModifiant);
  ARecord.Modifiant = {AEnr.GenreModifiant,
                       auteurs ? IdentEnNumero(auteurs, AEnr.IdentModifiant, optionnelle, AErreur, convertie) : 0};
  if (AReplacer) ReplacerAnnulationNAC(base, ARecord);
}

void TNetAnnulationCours::ConvertirLecture(const TypeNetAnnulationCours& AEnr, TypeAnnulationCours& ARecord,
                                           Ptr<IResultat>& AErreur) {
  LireAnnulationCoursKS(*this, AEnr, true, true, ARecord, AErreur);
}

template <class T>
void TNetAnnulationCoursAncien_Base<T>::ConvertirLecture(const T& AEnr, TypeAnnulationCours& ARecord,
                                                         Ptr<IResultat>& AErreur) {
  bool avecT2 = false;
  const TypeNetAnnulationCours courant = EnAnnulationCouranteNAC(AEnr, avecT2);
  LireAnnulationCoursKS(*this, courant, avecT2, false, ARecord, AErreur);
}

template class TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant12_0_0>;
template class TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant11_0_0>;
template class TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant10_0_1>;

void TNetAnnulationCours::ConvertirEcriture(const TypeAnnulationCours& ARecord, uint32_t, bool,
                                            TypeNetAnnulationCours& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCours = NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours, optionnelle, AErreur, convertie);
  AEnr.DomaineAnnulation = ARecord.DomaineAnnulation;
  AEnr.Place = ARecord.Place;
  AEnr.Duree = ARecord.Duree;
  AEnr.IdentMatiere =
      NumeroEnIdent(base ? base->XiMatiere() : nullptr, ARecord.NumeroMatiere, obligatoire, AErreur, convertie);
  AEnr.IdentTypologie = NumeroEnIdent(base ? base->XiTypologieCours() : nullptr, ARecord.NumeroTypologie,
                                      obligatoire, AErreur, convertie);
  AEnr.IdentSite = NumeroEnIdent(base ? base->XiSite() : nullptr, ARecord.NumeroSite, optionnelle, AErreur, convertie);
  TXiPonderation* ponderations = base ? base->XiPonderation() : nullptr;
  AEnr.IdentPonderationAvantApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationAvantApport, optionnelle, AErreur, convertie);
  AEnr.IdentPonderationApresApport =
      NumeroEnIdent(ponderations, ARecord.NumeroPonderationApresApport, optionnelle, AErreur, convertie);
  AEnr.IdentPonderationT2 = NumeroEnIdent(ponderations, ARecord.NumeroPonderationT2, optionnelle, AErreur, convertie);
  AEnr.IdentMotifAnnulation = NumeroEnIdent(base ? base->XiMotifAnnulation() : nullptr, ARecord.NumeroMotifAnnulation,
                                            optionnelle, AErreur, convertie);
  AEnr.DateAnnulation = ARecord.DateAnnulation;
  AEnr.GenreModifiant = ARecord.Modifiant.Genre;
  TXiClientServeur_* auteurs = net_table_cours::TableModifiantNTC(base, ARecord.Modifiant.Genre);
  AEnr.IdentModifiant = auteurs ? NumeroEnIdent(auteurs, ARecord.Modifiant.Numero, optionnelle, AErreur, convertie) : 0;
}

bool TNetAnnulationCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ANNULCOURSRESS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTCOURS", false);
  ColonneSQLStockee<TStructureChampDomaine>(AStructure, "DOMAINEANNULATION", false);
  ColonneEntierSQL(AStructure, "PLACE");
  ColonneEntierSQL(AStructure, "DUREE");
  ColonneReferenceSQL(AStructure, "IDENTMATIERE", true);
  ColonneReferenceSQL(AStructure, "IDENTTYPOLOGIE", false);
  ColonneReferenceSQL(AStructure, "IDENTSITE", false);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAVANTAPPORT", false);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONAPRESAPPORT", false);
  ColonneReferenceSQL(AStructure, "IDENTPONDERATIONT2", false);
  ColonneReferenceSQL(AStructure, "IDENTMOTIF", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEANNULATION", false);
  ColonneTexteSQL(AStructure, "GENREMODIFIANT", 50);
  // The author's table depends on its kind: no foreign key.
  ColonneReferenceSQL(AStructure, "IDENTMODIFIANT", false);
  ClePrimaireSQL(AStructure, "PK_KAL_ANNULCOURSRESS", ident);
  return true;
}

void TNetAnnulationCours::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_ANNULATIONCOURS", "IDENTCOURS", "TXiCours"},
      {"FK_ANNULATIONMATIERE", "IDENTMATIERE", "TXiMatiere"},
      {"FK_ANNULATIONTYPOLOGIE", "IDENTTYPOLOGIE", "TXiTypologieCours"},
      {"FK_ANNULATIONSITE", "IDENTSITE", "TXiSite"},
      {"FK_ANNULPONDERATIONAVANTAPPORT", "IDENTPONDERATIONAVANTAPPORT", "TXiPonderation"},
      {"FK_ANNULPONDERATIONAPRESAPPORT", "IDENTPONDERATIONAPRESAPPORT", "TXiPonderation"},
      {"FK_ANNULATIONPONDERATIONT2", "IDENTPONDERATIONT2", "TXiPonderation"},
      {"FK_ANNULATIONMOTIF", "IDENTMOTIF", "TXiMotifAnnulation"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetAnnulationCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAnnulationCours*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTCOURS")->SetValeur(e.IdentCours);
  champ("DOMAINEANNULATION")->SetValeur(e.DomaineAnnulation);
  champ("PLACE")->SetValeur(e.Place);
  champ("DUREE")->SetValeur(e.Duree);
  champ("IDENTMATIERE")->SetValeur(e.IdentMatiere);
  champ("IDENTTYPOLOGIE")->SetValeur(e.IdentTypologie);
  champ("IDENTSITE")->SetValeur(e.IdentSite);
  champ("IDENTPONDERATIONAVANTAPPORT")->SetValeur(e.IdentPonderationAvantApport);
  champ("IDENTPONDERATIONAPRESAPPORT")->SetValeur(e.IdentPonderationApresApport);
  champ("IDENTPONDERATIONT2")->SetValeur(e.IdentPonderationT2);
  champ("IDENTMOTIF")->SetValeur(e.IdentMotifAnnulation);
  champ("DATEANNULATION")->SetValeur(double(e.DateAnnulation));
  champ("GENREMODIFIANT")->SetValeur(GenreModifiantEnChaine(e.GenreModifiant));
  champ("IDENTMODIFIANT")->SetValeur(e.IdentModifiant);
}

// --- resources of cancellations ----------------------------------------------------------

void TNetRelationAnnulationCoursRessource::ConvertirLecture(const TypeNetRelationAnnulationCoursRessource& AEnr,
                                                            TypeRelationAnnulationCoursRessource& ARecord,
                                                            Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroAnnulationCours = IdentEnNumero(base ? base->XiAnnulationCours() : nullptr, AEnr.IdentAnnulationCours,
                                                obligatoire, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroOrdre = AEnr.NumeroOrdre;
  ARecord.DomaineRelation = AEnr.DomaineRelation;
}

void TNetRelationAnnulationCoursRessourceAvant12_0_0::ConvertirLecture(
    const TypeNetRelationAnnulationCoursRessourceAvant12_0_0& AEnr, TypeRelationAnnulationCoursRessource& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroAnnulationCours = IdentEnNumero(base ? base->XiAnnulationCours() : nullptr, AEnr.IdentAnnulationCours,
                                                obligatoire, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  // The rows are read in stored order: repeated rows get 1, 2, 3...
  TXiRelationAnnulationCoursRessource* relations = base ? base->XiRelationAnnulationCoursRessource() : nullptr;
  ARecord.NumeroOrdre =
      1 + (relations ? int32_t(relations->IdentsParAnnulationEtRessource(ARecord.NumeroAnnulationCours,
                                                                         ARecord.NumeroRessource)
                                   .size())
                     : 0);
  ARecord.DomaineRelation = AEnr.DomaineRelation;
}

void TNetRelationAnnulationCoursRessourceAvant10_0_1::ConvertirLecture(
    const TypeNetRelationAnnulationCoursRessourceAvant10_0_1& AEnr, TypeRelationAnnulationCoursRessource& ARecord,
    Ptr<IResultat>& AErreur) {
  TNetRelationAnnulationCoursRessourceAvant12_0_0::ConvertirLecture(AEnr, ARecord, AErreur);
  TXiAnnulationCours* annulations = BaseXiKS() ? BaseXiKS()->XiAnnulationCours() : nullptr;
  const TypeDomaine semaines = annulations && annulations->ArticleExiste(ARecord.NumeroAnnulationCours)
                                   ? annulations->Lire(ARecord.NumeroAnnulationCours).DomaineAnnulation
                                   : TypeDomaine{};
  ARecord.DomaineRelation = ARecord.DomaineRelation * semaines;
}

void TNetRelationAnnulationCoursRessource::ConvertirEcriture(const TypeRelationAnnulationCoursRessource& ARecord,
                                                             uint32_t, bool,
                                                             TypeNetRelationAnnulationCoursRessource& AEnr,
                                                             Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentAnnulationCours = NumeroEnIdent(base ? base->XiAnnulationCours() : nullptr,
                                            ARecord.NumeroAnnulationCours, obligatoire, AErreur, TableConvertie());
  AEnr.IdentRessource = NumeroEnIdent(base ? base->XiRessource() : nullptr, ARecord.NumeroRessource, obligatoire,
                                      AErreur, TableConvertie());
  AEnr.NumeroOrdre = ARecord.NumeroOrdre;
  AEnr.DomaineRelation = ARecord.DomaineRelation;
}

bool TNetRelationAnnulationCoursRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_ANNULCOURSRESS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTANNULATIONCOURS", true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneSQLStockee<TStructureChampDomaine>(AStructure, "DOMAINERELATION", false);
  ColonneEntierSQL(AStructure, "NUMEROORDRE");
  ClePrimaireSQL(AStructure, "PK_KAL_REL_ANNULCOURSRESS", ident);
  return true;
}

void TNetRelationAnnulationCoursRessource::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ANCOURSRESANNULATION", "IDENTANNULATIONCOURS", "TXiAnnulationCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ANNCOURSRESRESSOURCES", "IDENTRESSOURCE", "TXiRessource");
}

void TNetRelationAnnulationCoursRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                             const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationAnnulationCoursRessource*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTANNULATIONCOURS"))->SetValeur(e.IdentAnnulationCours);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("DOMAINERELATION"))->SetValeur(e.DomaineRelation);
  AChamps.GetItem(QStringLiteral("NUMEROORDRE"))->SetValeur(e.NumeroOrdre);
}

// --- the components of cancelled groups --------------------------------------------------

void TAjoutComposantesDesGroupesALAnnulation::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  TXiRessource* ressources = FBase ? FBase->XiRessource() : nullptr;
  TXiRelationAnnulationCoursRessource* relations = FBase ? FBase->XiRelationAnnulationCoursRessource() : nullptr;
  TRequetesRessources* requetes = FBase ? FBase->Requetes().Ressources : nullptr;
  if (!ressources || !relations || !requetes) return;
  for (uint32_t groupe : ressources->Numeros()) {
    if (ressources->Genre(groupe) != TypeGenreRessource::Groupe) continue;
    const uint32_t groupes[] = {groupe};
    const TCardinalDynArray composantes = requetes->ListeComposantesDeRessources(std::span<const uint32_t>(groupes));
    for (uint32_t ligne : relations->IdentsParRessource(groupe)) {
      const TypeRelationAnnulationCoursRessource r = relations->Lire(ligne);
      for (uint32_t composante : composantes) {
        const TCardinalDynArray existantes = relations->IdentsParAnnulationEtRessource(r.NumeroAnnulationCours, composante);
        if (!existantes.empty()) {
          TypeRelationAnnulationCoursRessource existante = relations->Lire(existantes.front());
          existante.DomaineRelation = existante.DomaineRelation + r.DomaineRelation;
          relations->ModifierArticle(existantes.front(), existante);
        } else {
          TypeRelationAnnulationCoursRessource nouvelle;
          relations->InitialiserNouvelArticle(nouvelle);
          nouvelle.NumeroAnnulationCours = r.NumeroAnnulationCours;
          nouvelle.NumeroRessource = composante;
          nouvelle.DomaineRelation = r.DomaineRelation;
          relations->CreerArticle(nouvelle);
        }
      }
    }
  }
}

// --- instanciators ---------------------------------------------------------------------

TNetXi* TInstanciateursAnnulationCours::AnnulationCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(126),
                           {&FabriqueNetXiKS<TNetAnnulationCoursAvant10_0_1>,
                            &FabriqueNetXiKS<TNetAnnulationCoursAvant11_0_0>,
                            &FabriqueNetXiKS<TNetAnnulationCoursAvant12_0_0>},
                           &FabriqueNetXiKS<TNetAnnulationCours>, &TXiAnnulationCours::Class());
}

TNetXi* TInstanciateursAnnulationCours::RelationAnnulationCoursRessource(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(136),
                                          {&FabriqueNetXiKS<TNetRelationAnnulationCoursRessourceAvant10_0_1>,
                                           &FabriqueNetXiKS<TNetRelationAnnulationCoursRessourceAvant12_0_0>},
                                          &FabriqueNetXiKS<TNetRelationAnnulationCoursRessource>,
                                          &TXiRelationAnnulationCoursRessource::Class());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{11, 0, 5})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("AnnulationCoursSansComposantesDesGroupes"),
                                                  NouveauDetenu<TAjoutComposantesDesGroupesALAnnulation>(base),
                                                  {&TXiRelationAnnulationCoursRessource::Class()});
  return descripteur;
}

}  // namespace ks
