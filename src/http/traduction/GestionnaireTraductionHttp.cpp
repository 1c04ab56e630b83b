#include "http/traduction/GestionnaireTraductionHttp.h"

#include "core/system/Mathematique.h"

namespace ks {

QString EchapperTexteTraduction(const QString& ATexte) {
  QString texte = ATexte;
  texte.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
  // A line break of one character would end the script's string as well.
  texte.replace(u'\r', QLatin1String("\\n"));
  texte.replace(u'\n', QLatin1String("\\n"));
  texte.replace(u'"', QLatin1String("\\\""));
  // A quote the text had escaped already keeps its one backslash.
  texte.replace(QLatin1String("\\\\\""), QLatin1String("\\\""));
  return texte;
}

TGestionnaireTraductionHttp::TGestionnaireTraductionHttp(TListeFichiersJs AListeFichiersJs)
    : FListeFichiersJs(std::move(AListeFichiersJs)) {}

QString TGestionnaireTraductionHttp::GetPage(uint8_t AEspace) {
  const TypeValeurTraduction* valeur = Valeur(AEspace);
  return valeur ? valeur->Valeur : QString();
}

QString TGestionnaireTraductionHttp::GetCRC32(uint8_t AEspace) {
  const TypeValeurTraduction* valeur = Valeur(AEspace);
  return valeur ? valeur->CRC32 : QString();
}

const TGestionnaireTraductionHttp::TypeValeurTraduction* TGestionnaireTraductionHttp::Valeur(uint8_t AEspace) {
  if (!EspaceTraduit(AEspace)) return nullptr;
  const auto trouvee = FValeursTraductions.find(AEspace);
  if (trouvee != FValeursTraductions.end()) return &trouvee->second;
  // A build that raises keeps nothing: the next request builds the script again.
  FPage.clear();
  ConstruirePage(AEspace);
  TypeValeurTraduction valeur{FPage, QString::number(TMethodesMathematique::Crc32(FPage))};
  FPage.clear();
  return &FValeursTraductions.emplace(AEspace, std::move(valeur)).first->second;
}

void TGestionnaireTraductionHttp::Ajouter(const QString& ACle, const QString& ATexte) {
  FPage += QLatin1String("GTraductions.add(\"") + ACle + QLatin1String("\", \"") + EchapperTexteTraduction(ATexte) +
           QLatin1String("\");\r\n");
}

QStringList TGestionnaireTraductionHttp::GetListeFichiersJs(uint8_t AEspace) const {
  return FListeFichiersJs ? FListeFichiersJs(AEspace) : QStringList();
}

void TGestionnaireTraductionHttp::AjouterTraductionsComposants(uint8_t, const QStringList&) {}

KS_CLASSE_DEFINIE(TGestionnaireTraductionHttp)

}  // namespace ks
