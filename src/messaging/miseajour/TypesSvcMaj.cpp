#include "messaging/miseajour/TypesSvcMaj.h"

#include <QDir>
#include <unistd.h>

#include "core/application/LancementADistance.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(TypesSvcMaj, BooleenIncorrect, "'%s' n'est pas une valeur booléenne")
KS_CHAINE_RESSOURCE(TypesSvcMaj, EntierIncorrect, "'%s' n'est pas une valeur entière correcte")

namespace {

using O = TypeOptionSvcMaj;

const QString cAttributMajAutomatique = QStringLiteral("MajAutomatique");
const QString cAttributMajHeureFixe = QStringLiteral("MajHeureFixe");
const QString cAttributMajDerniereVersion = QStringLiteral("MajDerniereVersion");
const QString cAttributHeureMaj = QStringLiteral("HeureMaj");
const QString cAttributMajDemarrage = QStringLiteral("MajDemarrage");

QString TexteBooleen(bool AValeur) { return AValeur ? QStringLiteral("-1") : QStringLiteral("0"); }

// A decimal integer, nothing around it.
bool LireEntierDecimal(const QString& ATexte, int32_t& AValeur) {
  bool ok = false;
  const int32_t valeur = ATexte.toInt(&ok, 10);
  if (ok) AValeur = valeur;
  return ok;
}

}  // namespace

bool LireBooleenSvcMaj(const QString& ATexte) {
  int32_t nombre = 0;
  if (LireEntierDecimal(ATexte, nombre)) return nombre != 0;
  if (ATexte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (ATexte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  throw EConvertError(Format(TypesSvcMaj_RS_BooleenIncorrect(), ATexte));
}

int32_t LireEntierSvcMaj(const QString& ATexte) {
  int32_t nombre = 0;
  if (!LireEntierDecimal(ATexte, nombre)) throw EConvertError(Format(TypesSvcMaj_RS_EntierIncorrect(), ATexte));
  return nombre;
}

namespace {

// The command line as one text: the parameters read, each quoted when it
// holds a blank or a double quote.
QString LigneDeCommandeProcessus() {
  QStringList parametres;
  for (int32_t i = 0; i <= TLigneDeCommande::ParamCount(); ++i) {
    QString parametre = TLigneDeCommande::ParamStr(i);
    if (parametre.contains(u' ') || parametre.contains(u'"') || parametre.isEmpty())
      parametre = u'"' + QString(parametre).replace(u'"', QStringLiteral("\\\"")) + u'"';
    parametres << parametre;
  }
  return parametres.join(u' ');
}

}  // namespace

TypeParamClientSvcMaj ParamClientSvcMajParDefaut(TypeModeClientSvcMaj AMode) {
  TypeParamClientSvcMaj param;
  switch (AMode) {
    case TypeModeClientSvcMaj::mcmServeurOuLanceur:
      param.Options = {O::osmMajAutomatique, O::osmMajHeureFixe};
      param.HeureMaj = 60;
      param.MajDemarrage = true;
      break;
    case TypeModeClientSvcMaj::mcmModeMaj:
      param.Options = {O::osmMajAutomatique};
      param.HeureMaj = 0;
      param.MajDemarrage = true;
      break;
    case TypeModeClientSvcMaj::mcmConfigurationSysteme:
      break;
  }
  return param;
}

void LireParamClientSvcMaj(const TNoeudXml& AElement, TypeParamClientSvcMaj& AParam) {
  TypeParamClientSvcMaj lu;
  if (LireBooleenSvcMaj(AElement.Attribut(cAttributMajAutomatique))) lu.Options.Inclure(O::osmMajAutomatique);
  if (LireBooleenSvcMaj(AElement.Attribut(cAttributMajHeureFixe))) lu.Options.Inclure(O::osmMajHeureFixe);
  if (LireBooleenSvcMaj(AElement.Attribut(cAttributMajDerniereVersion))) lu.Options.Inclure(O::osmDerniereVersion);
  lu.HeureMaj = LireEntierSvcMaj(AElement.Attribut(cAttributHeureMaj));
  lu.MajDemarrage = LireBooleenSvcMaj(AElement.Attribut(cAttributMajDemarrage));
  AParam = lu;
}

void EcrireParamClientSvcMaj(TNoeudXml AElement, const TypeParamClientSvcMaj& AParam) {
  AElement.SetAttribut(cAttributMajAutomatique, TexteBooleen(AParam.Options.Contient(O::osmMajAutomatique)));
  AElement.SetAttribut(cAttributMajHeureFixe, TexteBooleen(AParam.Options.Contient(O::osmMajHeureFixe)));
  AElement.SetAttribut(cAttributMajDerniereVersion, TexteBooleen(AParam.Options.Contient(O::osmDerniereVersion)));
  AElement.SetAttribut(cAttributHeureMaj, QString::number(AParam.HeureMaj));
  AElement.SetAttribut(cAttributMajDemarrage, TexteBooleen(AParam.MajDemarrage));
}

TypeOptionsEffectivesSvcMaj OptionsEffectivesSvcMaj(const TypeParamClientSvcMaj& AParam) {
  if (!AParam.Options.Contient(O::osmMajAutomatique)) return {};
  return {AParam.Options, AParam.HeureMaj};
}

QString CodeProduitSvcMaj(uint8_t AGenreProduit) {
  // By product kind, 0 to 8 (7 has no product).
  static const char* const codes[] = {"", "BRI", "ZOL", "VEL", "KAL", "UTI", "CST", "", "OUT"};
  const uint8_t genre = AGenreProduit & 0x7F;
  return genre < std::size(codes) ? QString::fromLatin1(codes[genre]) : QString();
}

QString CodeComposantSvcMaj(uint8_t AGenreApplication) {
  // By kind of application, 0 to 6; the administration kinds (7 on) have none.
  static const char* const codes[] = {"monoposte", "client", "serveur", "relais", "net", "controleur", "serviceweb"};
  const uint8_t genre = AGenreApplication & 0x7F;
  return genre < std::size(codes) ? QString::fromLatin1(codes[genre]) : QString();
}

TypeInfoMajSvcMaj IdentiteSvcMaj(IInformationApplication* AInformation) {
  TypeInfoMajSvcMaj info;
  info.IdProcessus = uint32_t(::getpid());
  info.NomProduit = CodeProduitSvcMaj(uint8_t(AInformation->GenreProduit()));
  info.NomComposant = CodeComposantSvcMaj(uint8_t(AInformation->GenreProcess()));
  info.PaysDistrib = AInformation->CodeLangue();
  info.NomCommercial = AInformation->NomComplet();
  if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant()) {
    info.NomExecutable = TSingletonLancementADistance::ExeOriginalDistant();
    info.LigneDeCommande = TSingletonLancementADistance::LigneDeCommandeOriginale();
  } else {
    info.NomExecutable = CheminExecutable();
    info.LigneDeCommande = LigneDeCommandeProcessus();
  }
  info.CheminDemarrage = QDir::currentPath();
  QString planning;
  if (TLigneDeCommande::ParametrePresent(QStringLiteral("svc")) &&
      TLigneDeCommande::ValeurParam(QStringLiteral("Serveur"), planning))
    info.NomServiceNT = QStringLiteral("ksserveur@") + planning;
  info.Version = AInformation->Version();
  return info;
}

bool EstRelanceParSvcMaj() { return !qEnvironmentVariableIsEmpty("RelanceParSvcMaj"); }

void EffacerRelanceParSvcMaj() { qputenv("RelanceParSvcMaj", QByteArray()); }

}  // namespace ks
