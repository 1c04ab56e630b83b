#include "model/stockage/NetTableKS_Famille.h"

#include <stdexcept>

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_Famille, SitePrincipal, "Principal")

namespace net_table_famille {

TXiClientServeur_* CopiesUtilisateursNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiCopieUtilisateur() : nullptr; }
TXiClientServeur_* RessourcesNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiRessource() : nullptr; }
TXiClientServeur_* FamillesNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiFamille() : nullptr; }
TXiClientServeur_* SousFamillesNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiSousFamille() : nullptr; }
TXiClientServeur_* SitesNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiSite() : nullptr; }
TXiClientServeur_* PanneauxNTF(TBaseXiKS* ABase) { return ABase ? ABase->XiPanneauLumineux() : nullptr; }

constexpr TypeRegleReference cOptionnelleNTF = TypeRegleReference::RR_Optionnelle;
constexpr TypeRegleReference cObligatoireNTF = TypeRegleReference::RR_Obligatoire;

// The SQL export shared by both layouts of a family (the current record's fields).
void DeclarerFamilleNTF(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_FAMILLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("GENRES"), 255));
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  nom->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("ESTPUBLIE")));
  ColonneReferenceSQL(AStructure, "IDENTPROPRIO", false);
  ClePrimaireSQL(AStructure, "PK_KAL_FAMILLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_FAMILLE", {nom});
}

void RemplirFamilleNTF(TDictionnaireStructureChamp& AChamps, uint32_t AIdent, const TypeGenresFamilles& AGenres,
                       const QString& ANom, bool AEstPublie, uint32_t AIdentProprio) {
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(AIdent);
  AChamps.GetItem(QStringLiteral("GENRES"))->SetValeur(GenresFamillesEnChaineSQL(AGenres));
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(ANom);
  AChamps.GetItem(QStringLiteral("ESTPUBLIE"))->SetValeur(AEstPublie);
  AChamps.GetItem(QStringLiteral("IDENTPROPRIO"))->SetValeur(AIdentProprio);
}

// The names of the five sub-families of the family "CFA", in order.
constexpr const char* cSousFamillesCFANTF[] = {"T1", "T2", "T3", "A1", "A2"};

}  // namespace net_table_famille

using namespace net_table_famille;

QString GenresFamillesEnChaineSQL(const TypeGenresFamilles& AGenres) {
  QStringList noms;
  for (int g = 0; g <= int(TypeGenreFamilles::GF_Calendriers); ++g)
    if (AGenres.Contient(TypeGenreFamilles(g))) noms << IdentifiantEnum(TypeGenreFamilles(g));
  return noms.join(QStringLiteral(", "));
}

TypeGenresFamilles GenresFamillesDepuisAvant11_0_0(const TypeGenresFamillesAvant11_0_0& AGenres) {
  TypeGenresFamilles genres;
  for (int g = 0; g <= int(TypeGenreFamillesAvant11_0_0::GF_Cours); ++g)
    if (AGenres.Contient(TypeGenreFamillesAvant11_0_0(g))) genres.Inclure(TypeGenreFamilles(g));
  return genres;
}

// --- families ------------------------------------------------------------------------------

template <class TypeNet>
bool TNetFamille_Base<TypeNet>::DeclarerStructureSQL(TStructureTable& AStructure) {
  DeclarerFamilleNTF(AStructure);
  return true;
}

template <class TypeNet>
void TNetFamille_Base<TypeNet>::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                       const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_FAMILLECOPIEUTILISATEUR", "IDENTPROPRIO", "TXiCopieUtilisateur");
}

template <class TypeNet>
void TNetFamille_Base<TypeNet>::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNet*>(AEnregistrement);
  if constexpr (std::is_same_v<TypeNet, TypeNetFamille>)
    RemplirFamilleNTF(AChamps, e.Ident, e.Genres, e.Nom, bool(e.EstPublie), e.IdentProprio);
  else
    RemplirFamilleNTF(AChamps, e.Ident, GenresFamillesDepuisAvant11_0_0(e.Genres), e.Nom, bool(e.EstPublie),
                      e.IdentProprio);
}

template class TNetFamille_Base<TypeNetFamille>;
template class TNetFamille_Base<TypeNetFamilleAvant11_0_0>;

void TNetFamille::ConvertirLecture(const TypeNetFamille& AEnr, TypeFamille& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Genres = AEnr.Genres;
  ARecord.Nom = AEnr.Nom;
  ARecord.EstPublie = AEnr.EstPublie;
  ARecord.Proprietaire =
      IdentEnNumero(CopiesUtilisateursNTF(BaseXiKS()), AEnr.IdentProprio, cOptionnelleNTF, AErreur, TableConvertie());
}

void TNetFamille::ConvertirEcriture(const TypeFamille& ARecord, uint32_t, bool, TypeNetFamille& AEnr,
                                    Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Genres = ARecord.Genres;
  AEnr.Nom = ARecord.Nom;
  AEnr.EstPublie = ARecord.EstPublie;
  AEnr.IdentProprio =
      NumeroEnIdent(CopiesUtilisateursNTF(BaseXiKS()), ARecord.Proprietaire, cOptionnelleNTF, AErreur, TableConvertie());
}

void TNetFamilleAvant11_0_0::ConvertirLecture(const TypeNetFamilleAvant11_0_0& AEnr, TypeFamille& ARecord,
                                              Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Genres = GenresFamillesDepuisAvant11_0_0(AEnr.Genres);
  ARecord.Nom = AEnr.Nom;
  ARecord.EstPublie = AEnr.EstPublie;
  ARecord.Proprietaire =
      IdentEnNumero(CopiesUtilisateursNTF(BaseXiKS()), AEnr.IdentProprio, cOptionnelleNTF, AErreur, TableConvertie());
}

void TNetFamilleAvant11_0_0::ConvertirEcriture(const TypeFamille&, uint32_t, bool, TypeNetFamilleAvant11_0_0&,
                                               Ptr<IResultat>&) {
  throw std::logic_error("an older stored layout is read only");
}

void TGestionnaireArticlesInitiauxFamille::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiFamille* table = base ? base->XiFamille() : nullptr;
  if (!table) return;
  const Ptr<IServiceFamille> service = GetService<IServiceFamille>(base->ListeProxies());
  if (!service) return;
  try {
    // The former name of the apprentice-training-centre family, renamed whatever the flag.
    const uint32_t ccca = table->NumeroParNom(QStringLiteral("CCCA"));
    if (ccca != 0 && GenresFamillesContient(table->Lire(ccca).Genres, TypeGenreFamilles::GF_Matieres)) {
      service->ModifierNom(ccca, QStringLiteral("CFA"));
      return;
    }
    if (!table->CFAActive() || AFlag) return;
    const uint32_t cfa = table->NumeroFamilleCFA();
    uint32_t numero = 0;
    if (cfa == 0)
      service->Creer(TypeGenresFamilles{TypeGenreFamilles::GF_Matieres}, QStringLiteral("CFA"), numero);
    else if (!GenresFamillesContient(table->Lire(cfa).Genres, TypeGenreFamilles::GF_Matieres))
      service->AjouterGenre(cfa, TypeGenreFamilles::GF_Matieres);
  } catch (const Exception&) {
    // The families stay as they are; the next reading tries again.
  }
}

// --- sub-families ---------------------------------------------------------------------------

bool TNetSousFamille::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SOUSFAMILLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  nom->SetNullInterdit(true);
  TStructureChamp* famille = ColonneReferenceSQL(AStructure, "IDENTFAMILLE", true);
  ClePrimaireSQL(AStructure, "PK_KAL_SOUSFAMILLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_SOUSFAMILLE", {nom, famille});
  return true;
}

void TNetSousFamille::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                             const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_SOUSFAMILLEFAMILLE", "IDENTFAMILLE", "TXiFamille");
}

void TNetSousFamille::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSousFamille*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("IDENTFAMILLE"))->SetValeur(e.IdentFamille);
}

void TNetSousFamille::ConvertirLecture(const TypeNetSousFamille& AEnr, TypeSousFamille& ARecord,
                                       Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroFamille =
      IdentEnNumero(FamillesNTF(BaseXiKS()), AEnr.IdentFamille, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.Nom = AEnr.Nom;
}

void TNetSousFamille::ConvertirEcriture(const TypeSousFamille& ARecord, uint32_t, bool, TypeNetSousFamille& AEnr,
                                        Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentFamille =
      NumeroEnIdent(FamillesNTF(BaseXiKS()), ARecord.NumeroFamille, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.Nom = ARecord.Nom;
}

void TGestionnaireArticlesInitiauxSousFamille::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiFamille* familles = base ? base->XiFamille() : nullptr;
  TXiSousFamille* table = base ? base->XiSousFamille() : nullptr;
  if (!familles || !table || !familles->CFAActive()) return;
  const uint32_t cfa = familles->NumeroFamilleCFA();
  if (cfa == 0 || AFlag) return;
  const Ptr<IServiceSousFamille> service = GetService<IServiceSousFamille>(base->ListeProxies());
  if (!service) return;
  for (const char* nom : cSousFamillesCFANTF) {
    const QString texte = QString::fromLatin1(nom);
    if (table->NumeroParFamilleEtNom(cfa, texte) != 0) continue;
    try {
      uint32_t numero = 0;
      service->Creer(texte, cfa, numero);
    } catch (const Exception&) {
      // The next sub-family is still created.
    }
  }
}

// --- elements filed under a family --------------------------------------------------------------

TXiClientServeur_* TNetRelationFamille::TableElements(TBaseXiKS* ABase, TypeGenreFamilles AGenre) {
  if (!ABase) return nullptr;
  switch (AGenre) {
    case TypeGenreFamilles::GF_Matieres: return ABase->XiMatiere();
    case TypeGenreFamilles::GF_Eleves: return ABase->XiEleve();
    case TypeGenreFamilles::GF_Cursus: return ABase->XiCursus();
    case TypeGenreFamilles::GF_Modules: return ABase->XiModule();
    case TypeGenreFamilles::GF_Cours: return ABase->XiCours();
    case TypeGenreFamilles::GF_Entreprises: return ABase->XiEntreprise();
    case TypeGenreFamilles::GF_MaitresDeStage: return ABase->XiMaitreDeStage();
    case TypeGenreFamilles::GF_PeriodesNotation: return ABase->XiPeriodeNotation();
    case TypeGenreFamilles::GF_PanneauLumineux: return ABase->XiPanneauLumineux();
    case TypeGenreFamilles::GF_CalendriersNotation: return ABase->XiCalendrierNotation();
    case TypeGenreFamilles::GF_Calendriers: return ABase->XiCalendrier();
    default: return ABase->XiRessource();  // teachers, classes, rooms and any other value
  }
}

bool TNetRelationFamille::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_FAMILLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* element = ColonneReferenceSQL(AStructure, "IDENTELEMENT", true);
  TStructureChamp* genre =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("GENREFAMILLE"), 50));
  TStructureChamp* famille = ColonneReferenceSQL(AStructure, "IDENTFAMILLE", true);
  TStructureChamp* sousFamille = ColonneReferenceSQL(AStructure, "IDENTSOUSFAMILLE", true);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_FAMILLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_REL_FAMILLE", {element, famille, genre, sousFamille});
  return true;
}

void TNetRelationFamille::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_FAMILLEFAMILLE", "IDENTFAMILLE", "TXiFamille");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_FAMILLESOUSFAMILLE", "IDENTSOUSFAMILLE", "TXiSousFamille");
}

void TNetRelationFamille::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationFamille*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTELEMENT"))->SetValeur(e.IdentElement);
  AChamps.GetItem(QStringLiteral("GENREFAMILLE"))->SetValeur(IdentifiantEnum(e.GenreFamille));
  AChamps.GetItem(QStringLiteral("IDENTFAMILLE"))->SetValeur(e.IdentFamille);
  AChamps.GetItem(QStringLiteral("IDENTSOUSFAMILLE"))->SetValeur(e.IdentSousFamille);
}

void TNetRelationFamille::ConvertirLecture(const TypeNetRelationFamille& AEnr, TypeRelationFamille& ARecord,
                                           Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreFamille = AEnr.GenreFamille;
  ARecord.NumeroElement = IdentEnNumero(TableElements(base, AEnr.GenreFamille), AEnr.IdentElement, cObligatoireNTF,
                                        AErreur, TableConvertie());
  ARecord.NumeroFamille = IdentEnNumero(FamillesNTF(base), AEnr.IdentFamille, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.NumeroSousFamille =
      IdentEnNumero(SousFamillesNTF(base), AEnr.IdentSousFamille, cObligatoireNTF, AErreur, TableConvertie());
}

void TNetRelationFamille::ConvertirEcriture(const TypeRelationFamille& ARecord, uint32_t, bool,
                                            TypeNetRelationFamille& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreFamille = ARecord.GenreFamille;
  AEnr.IdentElement = NumeroEnIdent(TableElements(base, ARecord.GenreFamille), ARecord.NumeroElement, cObligatoireNTF,
                                    AErreur, TableConvertie());
  AEnr.IdentFamille = NumeroEnIdent(FamillesNTF(base), ARecord.NumeroFamille, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.IdentSousFamille =
      NumeroEnIdent(SousFamillesNTF(base), ARecord.NumeroSousFamille, cObligatoireNTF, AErreur, TableConvertie());
}

// --- links between resources ------------------------------------------------------------------

namespace net_table_famille {

// Both references read, then what the row copies of each resource found.
void LireRelationRessourcesNTF(TNetXiKS& ADescripteur, uint32_t AIdent1, uint32_t AIdent2, bool AGarderDrapeaux,
                               TypeRelationRessources& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  TXiRessource* ressources = base ? base->XiRessource() : nullptr;
  ARecord.NumeroRessource1 = IdentEnNumero(ressources, AIdent1, cObligatoireNTF, AErreur, ADescripteur.TableConvertie());
  ARecord.NumeroRessource2 = IdentEnNumero(ressources, AIdent2, cObligatoireNTF, AErreur, ADescripteur.TableConvertie());
  auto copier = [ressources](uint32_t ANumero, TypeGenreRessource& AGenre, QString& ACode, QString& ANom) {
    if (ANumero == 0 || !ressources || !ressources->ArticleExiste(ANumero)) return;
    const TypeRessource r = ressources->Lire(ANumero);
    AGenre = r.Genre;
    ACode = r.Code;
    ANom = r.Nom;
  };
  copier(ARecord.NumeroRessource1, ARecord.GenreRessource1, ARecord.CodeRessource1, ARecord.NomRessource1);
  copier(ARecord.NumeroRessource2, ARecord.GenreRessource2, ARecord.CodeRessource2, ARecord.NomRessource2);
  if (AGarderDrapeaux) return;
  ARecord.EstExtrait = false;
  ARecord.EstVisualisable = true;
}

}  // namespace net_table_famille

bool TNetRelationRessources::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCES"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* premiere = ColonneReferenceSQL(AStructure, "IDENTRESSOURCE1", true);
  TStructureChamp* seconde = ColonneReferenceSQL(AStructure, "IDENTRESSOURCE2", true);
  ClePrimaireSQL(AStructure, "PK_KAL_REL_RESSOURCES", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_REL_RESSOURCES", {premiere, seconde});
  return true;
}

void TNetRelationRessources::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                    const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSOURCESRESS1", "IDENTRESSOURCE1", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESSOURCESRESS2", "IDENTRESSOURCE2", "TXiRessource");
}

void TNetRelationRessources::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationRessources*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE1"))->SetValeur(e.IdentRessource1);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE2"))->SetValeur(e.IdentRessource2);
}

void TNetRelationRessources::ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                                                TypeActionNetXi AAction) {
  FModeModification = AAction == TypeActionNetXi::Modification;
  TNetXiKSTypeRelationRessources::ConvertirEnArticle(AEnregistrement, ARecord, AErreur, AAction);
  FModeModification = false;
}

void TNetRelationRessources::ConvertirLecture(const TypeNetRelationRessources& AEnr, TypeRelationRessources& ARecord,
                                              Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  LireRelationRessourcesNTF(*this, AEnr.IdentRessource1, AEnr.IdentRessource2, FModeModification, ARecord, AErreur);
}

void TNetRelationRessources::ConvertirEcriture(const TypeRelationRessources& ARecord, uint32_t, bool,
                                               TypeNetRelationRessources& AEnr, Ptr<IResultat>& AErreur) {
  TXiClientServeur_* ressources = RessourcesNTF(BaseXiKS());
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource1 = NumeroEnIdent(ressources, ARecord.NumeroRessource1, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.IdentRessource2 = NumeroEnIdent(ressources, ARecord.NumeroRessource2, cObligatoireNTF, AErreur, TableConvertie());
}

void TNetRelationRessourcesAvant10_0_0::ConvertirLecture(const TypeNetRelationRessourcesAvant10_0_0& AEnr,
                                                         TypeRelationRessources& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  LireRelationRessourcesNTF(*this, AEnr.IdentRessource1, AEnr.IdentRessource2, false, ARecord, AErreur);
}

// --- sites -----------------------------------------------------------------------------------------

bool TNetSite::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SITE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  nom->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("PARDEFAUT")));
  ClePrimaireSQL(AStructure, "PK_KAL_SITE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_SITE", {nom});
  return true;
}

void TNetSite::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSite*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
  AChamps.GetItem(QStringLiteral("PARDEFAUT"))->SetValeur(bool(e.EstParDefaut));
}

void TNetSite::ConvertirLecture(const TypeNetSite& AEnr, TypeSite& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.Couleur = AEnr.Couleur;
  ARecord.EstParDefaut = AEnr.EstParDefaut;
}

void TNetSite::ConvertirEcriture(const TypeSite& ARecord, uint32_t, bool, TypeNetSite& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.Couleur = ARecord.Couleur;
  AEnr.EstParDefaut = ARecord.EstParDefaut;
}

void TNetSiteAvant11_0_0::ConvertirLecture(const TypeNetSiteAvant11_0_0& AEnr, TypeSite& ARecord,
                                           Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Couleur = AEnr.Couleur;
  ARecord.EstParDefaut = AEnr.EstParDefaut;
  try {
    ARecord.Nom = ChaineCourteEnChaine(AEnr.Nom);
  } catch (const Exception& e) {
    // The row's conversion stops here; the row is still kept.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(e.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
  }
}

void TGestionnaireArticlesInitiauxSite::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiSite* table = base ? base->XiSite() : nullptr;
  if (!table || AFlag || table->NumeroSiteParDefaut(TypeSitePour::spSalle) != 0) return;
  TypeSite site;
  table->InitialiserNouvelArticle(site);
  site.Nom = NetTableKS_Famille_RS_SitePrincipal();
  site.Couleur = clBtnFace;
  site.EstParDefaut = true;
  try {
    table->CreerArticle(site);
  } catch (const Exception&) {
    // A site of that name already there: the base stays without a default site.
  }
}

// --- journeys --------------------------------------------------------------------------------------

bool TNetTrajetSite::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_TRAJETSITE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* a = ColonneReferenceSQL(AStructure, "IDENTSITEA", true);
  TStructureChamp* b = ColonneReferenceSQL(AStructure, "IDENTSITEB", true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("DUREETRAJET")));
  ClePrimaireSQL(AStructure, "PK_KAL_TRAJETSITE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_TRAJETSITE", {a, b});
  return true;
}

void TNetTrajetSite::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_TRAJETSITESITEA", "IDENTSITEA", "TXiSite");
  CleEtrangereSQL(AStructure, AStructures, "FK_TRAJETSITESITEB", "IDENTSITEB", "TXiSite");
}

void TNetTrajetSite::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetTrajetSite*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSITEA"))->SetValeur(e.IdentSiteA);
  AChamps.GetItem(QStringLiteral("IDENTSITEB"))->SetValeur(e.IdentSiteB);
  AChamps.GetItem(QStringLiteral("DUREETRAJET"))->SetValeur(e.DureeTrajet);
}

void TNetTrajetSite::ConvertirLecture(const TypeNetTrajetSite& AEnr, TypeTrajetSite& ARecord, Ptr<IResultat>& AErreur) {
  TXiClientServeur_* sites = SitesNTF(BaseXiKS());
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroSiteA = IdentEnNumero(sites, AEnr.IdentSiteA, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.NumeroSiteB = IdentEnNumero(sites, AEnr.IdentSiteB, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.DureeTrajet = AEnr.DureeTrajet;
}

void TNetTrajetSite::ConvertirEcriture(const TypeTrajetSite& ARecord, uint32_t, bool, TypeNetTrajetSite& AEnr,
                                       Ptr<IResultat>& AErreur) {
  TXiClientServeur_* sites = SitesNTF(BaseXiKS());
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentSiteA = NumeroEnIdent(sites, ARecord.NumeroSiteA, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.IdentSiteB = NumeroEnIdent(sites, ARecord.NumeroSiteB, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.DureeTrajet = ARecord.DureeTrajet;
}

void TGestionnaireArticlesInitiauxTrajetSite::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiSite* sites = base ? base->XiSite() : nullptr;
  TXiTrajetSite* table = base ? base->XiTrajetSite() : nullptr;
  if (!sites || !table || AFlag) return;
  // Without a default site every journey would carry the required site 0.
  const uint32_t defaut = sites->NumeroSiteParDefaut(TypeSitePour::spSalle);
  if (defaut == 0) return;
  auto ajouter = [table](uint32_t AA, uint32_t AB) {
    if (table->IdentsParSiteASiteB(AA, AB) != 0) return;
    TypeTrajetSite trajet;
    table->InitialiserNouvelArticle(trajet);
    trajet.NumeroSiteA = AA;
    trajet.NumeroSiteB = AB;
    trajet.DureeTrajet = 0;
    try {
      table->CreerArticle(trajet);
    } catch (const Exception&) {
      // The next journey is still added.
    }
  };
  for (uint32_t site : sites->Numeros()) {
    if (site == defaut) continue;
    ajouter(defaut, site);
    ajouter(site, defaut);
  }
}

// --- places ------------------------------------------------------------------------------------------

bool TNetLieu::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_LIEU"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* libelle =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 30));
  libelle->SetNullInterdit(true);
  ColonneReferenceSQL(AStructure, "IDENTPAYS", false);
  ClePrimaireSQL(AStructure, "PK_KAL_LIEU", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_LIEU", {libelle});
  return true;
}

void TNetLieu::DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_LIEUPAYS", "IDENTPAYS", "TXiPays");
}

void TNetLieu::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetLieu*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("IDENTPAYS"))->SetValeur(e.IdentPays);
}

void TNetLieu::ConvertirLecture(const TypeNetLieu& AEnr, TypeLieu& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroPays =
      IdentEnNumero(base ? base->XiPays() : nullptr, AEnr.IdentPays, cOptionnelleNTF, AErreur, TableConvertie());
  ARecord.Libelle = AEnr.Libelle;
}

void TNetLieu::ConvertirEcriture(const TypeLieu& ARecord, uint32_t, bool, TypeNetLieu& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentPays =
      NumeroEnIdent(base ? base->XiPays() : nullptr, ARecord.NumeroPays, cOptionnelleNTF, AErreur, TableConvertie());
  AEnr.Libelle = ARecord.Libelle;
}

// --- display panels ------------------------------------------------------------------------------------

void TNetPanneauLumineux::ConvertirLecture(const TypeNetPanneauLumineux& AEnr, TypePanneauLumineux& ARecord,
                                           Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.NombreHeureAffiche = AEnr.NombreHeureAffiche;
  ARecord.IntervalleDefilement = AEnr.IntervalleDefilement;
  ARecord.NaturedesCours = AEnr.NaturedesCours;
  ARecord.Proprietaire = IdentEnNumero(CopiesUtilisateursNTF(BaseXiKS()), AEnr.IdentProprietaire, cOptionnelleNTF,
                                       AErreur, TableConvertie());
  ARecord.NomEtablissement = AEnr.NomEtablissement;
  ARecord.NomPage = AEnr.NomPage;
  ARecord.Theme = AEnr.Theme;
  ARecord.JeuxPolice = AEnr.JeuxPolice;
  ARecord.CoefPolice = AEnr.CoefPolice;
  ARecord.MemoAffiche = AEnr.MemoAffiche;
  ARecord.EstPublie = AEnr.EstPublie;
}

void TNetPanneauLumineux::ConvertirEcriture(const TypePanneauLumineux& ARecord, uint32_t, bool,
                                            TypeNetPanneauLumineux& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.NombreHeureAffiche = ARecord.NombreHeureAffiche;
  AEnr.IntervalleDefilement = ARecord.IntervalleDefilement;
  AEnr.NaturedesCours = ARecord.NaturedesCours;
  AEnr.IdentProprietaire = NumeroEnIdent(CopiesUtilisateursNTF(BaseXiKS()), ARecord.Proprietaire, cOptionnelleNTF,
                                         AErreur, TableConvertie());
  AEnr.NomEtablissement = ARecord.NomEtablissement;
  AEnr.NomPage = ARecord.NomPage;
  AEnr.Theme = ARecord.Theme;
  AEnr.JeuxPolice = ARecord.JeuxPolice;
  AEnr.CoefPolice = ARecord.CoefPolice;
  AEnr.MemoAffiche = ARecord.MemoAffiche;
  AEnr.EstPublie = ARecord.EstPublie;
}

void TNetInfoAfficheePanneauLumineux::ConvertirLecture(const TypeNetInfoAfficheePanneauLumineux& AEnr,
                                                       TypeInfoAfficheePanneauLumineux& ARecord,
                                                       Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroPanneauLumineux =
      IdentEnNumero(PanneauxNTF(BaseXiKS()), AEnr.IdentPanneauLumineux, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.GenreAffiche = AEnr.GenreAffiche;
  ARecord.OrdreNiveau1 = AEnr.OrdreNiveau1;
  ARecord.OrdreNiveau2 = AEnr.OrdreNiveau2;
  ARecord.Visible = AEnr.Visible;
}

void TNetInfoAfficheePanneauLumineux::ConvertirEcriture(const TypeInfoAfficheePanneauLumineux& ARecord, uint32_t, bool,
                                                        TypeNetInfoAfficheePanneauLumineux& AEnr,
                                                        Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentPanneauLumineux =
      NumeroEnIdent(PanneauxNTF(BaseXiKS()), ARecord.NumeroPanneauLumineux, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.GenreAffiche = ARecord.GenreAffiche;
  AEnr.OrdreNiveau1 = ARecord.OrdreNiveau1;
  AEnr.OrdreNiveau2 = ARecord.OrdreNiveau2;
  AEnr.Visible = ARecord.Visible;
}

void TNetPanneauLumineuxRessource::ConvertirLecture(const TypeNetRelationPanneauLumineuxRessource& AEnr,
                                                    TypeRelationPanneauLumineuxRessource& ARecord,
                                                    Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTF(BaseXiKS()), AEnr.IdentRessource, cObligatoireNTF, AErreur, TableConvertie());
  ARecord.NumeroPanneauLumineux =
      IdentEnNumero(PanneauxNTF(BaseXiKS()), AEnr.IdentPanneauLumineux, cObligatoireNTF, AErreur, TableConvertie());
}

void TNetPanneauLumineuxRessource::ConvertirEcriture(const TypeRelationPanneauLumineuxRessource& ARecord, uint32_t,
                                                     bool, TypeNetRelationPanneauLumineuxRessource& AEnr,
                                                     Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTF(BaseXiKS()), ARecord.NumeroRessource, cObligatoireNTF, AErreur, TableConvertie());
  AEnr.IdentPanneauLumineux =
      NumeroEnIdent(PanneauxNTF(BaseXiKS()), ARecord.NumeroPanneauLumineux, cObligatoireNTF, AErreur, TableConvertie());
}

// --- instanciators -------------------------------------------------------------------------------------

namespace net_table_famille {

// The instanciation of a table with its initial-rows manager M.
template <class M>
TNetXi* AvecGestionnaireNTF(TNetBase* ANetBase, TNetXi* ADescripteur, const TClass& AClasse) {
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(AClasse, Nouveau<M>(base).get());
  return ADescripteur;
}

}  // namespace net_table_famille

TNetXi* TInstanciateursFamille::Famille(TNetBase* ANetBase) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxFamille>(
      ANetBase,
      InstancierTableKS(ANetBase, LigneTableKS(16), {&FabriqueNetXiKS<TNetFamilleAvant11_0_0>},
                        &FabriqueNetXiKS<TNetFamille>, &TXiFamille::Class()),
      TXiFamille::Class());
}

TNetXi* TInstanciateursFamille::SousFamille(TNetBase* ANetBase) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxSousFamille>(
      ANetBase,
      InstancierTableKS(ANetBase, LigneTableKS(74), {}, &FabriqueNetXiKS<TNetSousFamille>, &TXiSousFamille::Class()),
      TXiSousFamille::Class());
}

TNetXi* TInstanciateursFamille::RelationFamille(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(144), {}, &FabriqueNetXiKS<TNetRelationFamille>,
                           &TXiRelationFamille::Class());
}

TNetXi* TInstanciateursFamille::RelationRessources(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(109), {&FabriqueNetXiKS<TNetRelationRessourcesAvant10_0_0>},
                           &FabriqueNetXiKS<TNetRelationRessources>, &TXiRelationRessources::Class());
}

TNetXi* TInstanciateursFamille::Site(TNetBase* ANetBase) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxSite>(
      ANetBase,
      InstancierTableKS(ANetBase, LigneTableKS(69), {&FabriqueNetXiKS<TNetSiteAvant11_0_0>}, &FabriqueNetXiKS<TNetSite>,
                        &TXiSite::Class()),
      TXiSite::Class());
}

TNetXi* TInstanciateursFamille::TrajetSite(TNetBase* ANetBase) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxTrajetSite>(
      ANetBase,
      InstancierTableKS(ANetBase, LigneTableKS(121), {}, &FabriqueNetXiKS<TNetTrajetSite>, &TXiTrajetSite::Class()),
      TXiTrajetSite::Class());
}

TNetXi* TInstanciateursFamille::Lieu(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(39), {}, &FabriqueNetXiKS<TNetLieu>, &TXiLieu::Class());
}

TNetXi* TInstanciateursFamille::PanneauLumineux(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(36), {}, &FabriqueNetXiKS<TNetPanneauLumineux>,
                           &TXiPanneauLumineux::Class());
}

TNetXi* TInstanciateursFamille::InfoAfficheePanneauLumineux(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(37), {}, &FabriqueNetXiKS<TNetInfoAfficheePanneauLumineux>,
                           &TXiInfoAfficheePanneauLumineux::Class());
}

TNetXi* TInstanciateursFamille::PanneauLumineuxRessource(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(101), {}, &FabriqueNetXiKS<TNetPanneauLumineuxRessource>,
                           &TXiRelationPanneauLumineuxRessource::Class());
}

}  // namespace ks
