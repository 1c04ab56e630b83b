#include "model/stockage/NetTableKS_Responsable.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"

namespace ks {

namespace net_table_responsable {

constexpr auto cToleranteNTRS = TypeRegleReference::RR_Tolerante;
constexpr auto cOptionnelleNTRS = TypeRegleReference::RR_Optionnelle;
constexpr auto cObligatoireNTRS = TypeRegleReference::RR_Obligatoire;

template <class A>
TXiClientServeur_* TableNTRS(const TNetXiKS& ADescripteur, A AAcces) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

}  // namespace net_table_responsable

using namespace net_table_responsable;

// --- guardians ---------------------------------------------------------------------------------

void LireResponsableKS(const TNetXiKS& ADescripteur, const TypeNetResponsable& AEnr, TypeResponsable& ARecord,
                       Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto lire = [&](auto AAcces, uint32_t AIdent) {
    return IdentEnNumero(TableNTRS(ADescripteur, AAcces), AIdent, cToleranteNTRS, AErreur, convertie);
  };
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.Prenoms = AEnr.Prenoms;
  if (base) TAdresseNetHelper::NetAdresseToAdresse(base, convertie, AErreur, ARecord.Adresse, AEnr.Adresse);
  else ARecord.Adresse = TypeAdresse{};
  ARecord.EMail = AEnr.EMail;
  ARecord.NumeroSituation = lire(&TBaseXiKS::XiSituation, AEnr.IdentSituation);
  ARecord.NumeroCivilite = lire(&TBaseXiKS::XiCivilite, AEnr.IdentCivilite);
  ARecord.TelephoneFixe = AEnr.TelephoneFixe;
  ARecord.PortableModifie = AEnr.PortableModifie;
  ARecord.TelephonePortable.Indicatif = AEnr.TelephonePortable.Indicatif;
  ARecord.TelephonePortable.Numero = AEnr.TelephonePortable.Numero;
  ARecord.TelephoneBureau = AEnr.TelephoneBureau;
  ARecord.SMSAutorise = AEnr.SMSAutorise;
  ARecord.DestinataireEnvoiInfo = AEnr.DestinataireEnvoiInfo;
  ARecord.NumeroProfession = lire(&TBaseXiKS::XiProfession, AEnr.IdentProfession);
}

void TNetResponsable::ConvertirLecture(const TypeNetResponsable& AEnregistrement, TypeResponsable& ARecord,
                                       Ptr<IResultat>& AErreur) {
  LireResponsableKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetResponsableAvant_12_0_0::ConvertirLecture(const TypeNetResponsableAvant_12_0_0& AEnregistrement,
                                                   TypeResponsable& ARecord, Ptr<IResultat>& AErreur) {
  LireResponsableKS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetResponsableAvant_10_0_0::ConvertirLecture(const TypeNetResponsableAvant_10_0_0& AEnr,
                                                   TypeResponsable& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetResponsable e;
  e.Ident = AEnr.Ident;
  e.Nom = AEnr.Nom;
  e.Prenoms = AEnr.Prenoms;
  e.Adresse = AEnr.Adresse;
  e.EMail = AEnr.EMail;
  e.IdentSituation = AEnr.IdentSituation;
  e.IdentCivilite = AEnr.IdentCivilite;
  e.TelephoneFixe = AEnr.TelephoneFixe;
  e.PortableModifie = AEnr.PortableModifie;
  e.TelephonePortable = AEnr.TelephonePortable;
  e.TelephoneBureau = AEnr.TelephoneBureau;
  e.SMSAutorise = AEnr.SMSAutorise;
  e.DestinataireEnvoiInfo = AEnr.DestinataireEnvoiInfo;
  e.IdentProfession = AEnr.IdentProfession;
  LireResponsableKS(*this, e, ARecord, AErreur);
}

void TNetResponsable::ConvertirEcriture(const TypeResponsable& ARecord, uint32_t, bool, TypeNetResponsable& AEnr,
                                        Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto ecrire = [&](auto AAcces, uint32_t ANumero) {
    return NumeroEnIdent(TableNTRS(*this, AAcces), ANumero, cOptionnelleNTRS, AErreur, convertie);
  };
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.Prenoms = ARecord.Prenoms;
  if (base) TAdresseNetHelper::AdresseToNetAdresse(base, convertie, AErreur, AEnr.Adresse, ARecord.Adresse);
  AEnr.EMail = ARecord.EMail;
  AEnr.IdentSituation = ecrire(&TBaseXiKS::XiSituation, ARecord.NumeroSituation);
  AEnr.IdentCivilite = ecrire(&TBaseXiKS::XiCivilite, ARecord.NumeroCivilite);
  AEnr.TelephoneFixe = ARecord.TelephoneFixe;
  AEnr.PortableModifie = ARecord.PortableModifie;
  AEnr.TelephonePortable.Indicatif = ARecord.TelephonePortable.Indicatif;
  AEnr.TelephonePortable.Numero = ARecord.TelephonePortable.Numero;
  AEnr.TelephoneBureau = ARecord.TelephoneBureau;
  AEnr.SMSAutorise = ARecord.SMSAutorise;
  AEnr.DestinataireEnvoiInfo = ARecord.DestinataireEnvoiInfo;
  AEnr.IdentProfession = ecrire(&TBaseXiKS::XiProfession, ARecord.NumeroProfession);
}

bool TNetResponsable::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_RESPONSABLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 50, true);
  TStructureChamp* prenoms = ColonneTexteSQL(AStructure, "PRENOMS", 30, true);
  TStructureChamp* civilite = ColonneReferenceSQL(AStructure, "IDENTCIVILITE", false);
  ColonneReferenceSQL(AStructure, "IDENTSITUATION", false);
  ColonneReferenceSQL(AStructure, "IDENTPROFESSION", false);
  TStructureChamp* adresse1 = ColonneTexteSQL(AStructure, "ADRESSE1", 60);
  for (const char* ligne : {"ADRESSE2", "ADRESSE3", "ADRESSE4"}) ColonneTexteSQL(AStructure, ligne, 60);
  ColonneTexteSQL(AStructure, "CODEPOSTAL", 8);
  for (const char* reference : {"IDENTLIEU", "IDENTPAYS", "IDENTPROVINCE"}) ColonneReferenceSQL(AStructure, reference, false);
  ColonneTexteSQL(AStructure, "EMAIL", 100);
  for (const char* telephone : {"TELEPHONEFIXE", "TELEPHONEPORTABLEINDICATIF", "TELEPHONEPORTABLENUMERO", "TELEPHONEBUREAU"})
    ColonneTexteSQL(AStructure, telephone, 20);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "SMSAUTORISE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "DESTINATAIREENVOIINFO", false);
  ClePrimaireSQL(AStructure, "PK_KAL_RESPONSABLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_RESPONSABLE", {nom, prenoms, adresse1, civilite});
  return true;
}

void TNetResponsable::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                             const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_RESPONSABLECIVILITE", "IDENTCIVILITE", "TXiCivilite"},
      {"FK_RESPONSABLESITUATION", "IDENTSITUATION", "TXiSituation"},
      {"FK_RESPONSABLEPROFESSION", "IDENTPROFESSION", "TXiProfession"},
      {"FK_RESPONSABLELIEU", "IDENTLIEU", "TXiLieu"},
      {"FK_RESPONSABLEPAYS", "IDENTPAYS", "TXiPays"},
      {"FK_RESPONSABLEPROVINCE", "IDENTPROVINCE", "TXiProvince"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetResponsable::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetResponsable*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("NOM")->SetValeur(e.Nom);
  champ("PRENOMS")->SetValeur(e.Prenoms);
  champ("IDENTCIVILITE")->SetValeur(e.IdentCivilite);
  champ("IDENTSITUATION")->SetValeur(e.IdentSituation);
  champ("IDENTPROFESSION")->SetValeur(e.IdentProfession);
  RemplirAdresseSQL(AChamps, e.Adresse);
  champ("EMAIL")->SetValeur(e.EMail);
  champ("TELEPHONEFIXE")->SetValeur(e.TelephoneFixe);
  champ("TELEPHONEPORTABLEINDICATIF")->SetValeur(e.TelephonePortable.Indicatif);
  champ("TELEPHONEPORTABLENUMERO")->SetValeur(e.TelephonePortable.Numero);
  champ("TELEPHONEBUREAU")->SetValeur(e.TelephoneBureau);
  champ("SMSAUTORISE")->SetValeur(bool(e.SMSAutorise));
  champ("DESTINATAIREENVOIINFO")->SetValeur(bool(e.DestinataireEnvoiInfo));
}

// --- the guardians' logins of a file below 12.0.0 -------------------------------------------------

void TCreerAutentifiantResponsableAvant12_0_0::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  TXiResponsable* responsables = FBase ? FBase->XiResponsable() : nullptr;
  TXiAuthentifiant* authentifiants = FBase ? FBase->XiAuthentifiant() : nullptr;
  const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(FBase);
  if (!responsables || !authentifiants || !service) return;
  for (uint32_t numero : responsables->Numeros()) {
    try {
      const TypeResponsable r = responsables->Lire(numero);
      TypeMotDePasseChiffre motDePasse;
      QString aleatoire = MotDePasseAleatoireKS(FBase);
      motDePasse.SetValeurEnClair(aleatoire);
      EffacerTexteClair(aleatoire);
      QString unique;
      authentifiants->LoginUnique(r.Nom, TypeGenreConnexion::GConnex_Responsable, unique);
      TypeLoginChiffre login;
      login.SetValeurEnClair(unique);
      EffacerTexteClair(unique);
      uint32_t cree = 0;
      service->Creer(numero, TypeGenreConnexion::GConnex_Responsable, TypeGenreAuthentifiant::GAut_Net, login,
                     motDePasse, cree);
    } catch (const Exception& e) {
      // This guardian keeps no login; the next one follows.
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
}

// --- links between a student and a guardian -----------------------------------------------------------

bool TNetRelationEleveResponsable::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_ETUDIANTRESPONSABLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* niveau = ColonneSQLStockee<TStructureChampCardinal>(AStructure, "NIVEAU", true);
  TStructureChamp* eleve = ColonneReferenceSQL(AStructure, "IDENTETUDIANT", false);
  TStructureChamp* responsable = ColonneReferenceSQL(AStructure, "IDENTRESPONSABLE", false);
  ColonneReferenceSQL(AStructure, "IDENTLIENPARENTE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_RELETUDIANTRESPONSABLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_RELETUDIANTRESP", {eleve, responsable});
  IndexUniqueSQL(AStructure, "IX_KAL_RELETUDIANTNIVEAU", {eleve, niveau});
  return true;
}

void TNetRelationEleveResponsable::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                          const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_RELETUDIANTRESPETUDIANT", "IDENTETUDIANT", "TXiEleve");
  CleEtrangereSQL(AStructure, AStructures, "FK_RELETUDIANTRESPRESPONSABLE", "IDENTRESPONSABLE", "TXiResponsable");
  CleEtrangereSQL(AStructure, AStructures, "FK_RELETUDIANTRESPLIENPARENTE", "IDENTLIENPARENTE", "TXiLienParente");
}

void TNetRelationEleveResponsable::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                     const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationEleveResponsable*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NIVEAU"))->SetValeur(e.Niveau);
  AChamps.GetItem(QStringLiteral("IDENTETUDIANT"))->SetValeur(e.IdentEleve);
  AChamps.GetItem(QStringLiteral("IDENTRESPONSABLE"))->SetValeur(e.IdentResponsable);
  AChamps.GetItem(QStringLiteral("IDENTLIENPARENTE"))->SetValeur(e.IdentLienParente);
}

namespace net_table_responsable {

// A link's reading, whatever its layout.
void LireLienNTRS(const TNetXiKS& ADescripteur, const TypeNetRelationEleveResponsable& AEnr,
                  TypeRelationEleveResponsable& ARecord, Ptr<IResultat>& AErreur) {
  const TObject* convertie = ADescripteur.TableConvertie();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroEleve =
      IdentEnNumero(TableNTRS(ADescripteur, &TBaseXiKS::XiEleve), AEnr.IdentEleve, cToleranteNTRS, AErreur, convertie);
  ARecord.NumeroResponsable = IdentEnNumero(TableNTRS(ADescripteur, &TBaseXiKS::XiResponsable), AEnr.IdentResponsable,
                                            cToleranteNTRS, AErreur, convertie);
  ARecord.Niveau = AEnr.Niveau;
  ARecord.NumeroLienParente = IdentEnNumero(TableNTRS(ADescripteur, &TBaseXiKS::XiLienParente), AEnr.IdentLienParente,
                                            cToleranteNTRS, AErreur, convertie);
}

}  // namespace net_table_responsable

void TNetRelationEleveResponsable::ConvertirLecture(const TypeNetRelationEleveResponsable& AEnregistrement,
                                                    TypeRelationEleveResponsable& ARecord, Ptr<IResultat>& AErreur) {
  LireLienNTRS(*this, AEnregistrement, ARecord, AErreur);
}

void TNetRelationEleveResponsableAvant12_0_0::ConvertirLecture(
    const TypeNetRelationEleveResponsableAvant12_0_0& AEnr, TypeRelationEleveResponsable& ARecord,
    Ptr<IResultat>& AErreur) {
  LireLienNTRS(*this, {AEnr.Ident, AEnr.IdentEleve, AEnr.IdentResponsable, AEnr.Niveau, AEnr.IdentLienParente}, ARecord,
               AErreur);
}

void TNetRelationEleveResponsable::ConvertirEcriture(const TypeRelationEleveResponsable& ARecord, uint32_t, bool,
                                                     TypeNetRelationEleveResponsable& AEnr, Ptr<IResultat>& AErreur) {
  const TObject* convertie = TableConvertie();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentEleve =
      NumeroEnIdent(TableNTRS(*this, &TBaseXiKS::XiEleve), ARecord.NumeroEleve, cObligatoireNTRS, AErreur, convertie);
  AEnr.IdentResponsable = NumeroEnIdent(TableNTRS(*this, &TBaseXiKS::XiResponsable), ARecord.NumeroResponsable,
                                        cObligatoireNTRS, AErreur, convertie);
  AEnr.Niveau = ARecord.Niveau;
  AEnr.IdentLienParente = NumeroEnIdent(TableNTRS(*this, &TBaseXiKS::XiLienParente), ARecord.NumeroLienParente,
                                        cOptionnelleNTRS, AErreur, convertie);
}

// --- instanciators ---------------------------------------------------------------------------------

TNetXi* TInstanciateursResponsable::Responsable(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, LigneTableKS(71),
      {&FabriqueNetXiKS<TNetResponsableAvant_10_0_0>, &FabriqueNetXiKS<TNetResponsableAvant_12_0_0>},
      &FabriqueNetXiKS<TNetResponsable>, &TXiResponsable::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (descripteur && base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreerAutentifiantResponsableAvant12_0_0"),
                                                  NouveauDetenu<TCreerAutentifiantResponsableAvant12_0_0>(base),
                                                  {&TXiAuthentifiant::Class()});
  return descripteur;
}

TNetXi* TInstanciateursResponsable::RelationEleveResponsable(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(72), {&FabriqueNetXiKS<TNetRelationEleveResponsableAvant12_0_0>},
                           &FabriqueNetXiKS<TNetRelationEleveResponsable>, &TXiRelationEleveResponsable::Class());
}

}  // namespace ks
