<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ko_KR">
<context>
    <name>Corvane</name>
    <message>
        <source>설치된 예제 데이터를 찾지 못했습니다: %2
%1 폴더에 Corvane.ini와 worldmap.txt를 두거나 --workdir 옵션으로 작업 폴더를 지정하십시오.</source>
        <translation>The installed sample world was not found: %2
Put Corvane.ini and worldmap.txt in the folder %1, or name a working folder with --workdir.</translation>
    </message>
    <message>
        <source>작업 폴더를 준비하지 못했습니다: %1</source>
        <translation>The working folder could not be prepared: %1</translation>
    </message>
    <message>
        <source>작업 폴더가 없습니다: %1</source>
        <translation>The working folder does not exist: %1</translation>
    </message>
    <message>
        <source>항법 데이터(NavData)와 절차(SIDSTARS) 폴더를 선택합니다.
항법 데이터 폴더 선택</source>
        <translation>Chooses the navigation data (NavData) and procedure (SIDSTARS) folders.
Choose Navigation Data Folders</translation>
    </message>
    <message>
        <source>항법 데이터 폴더 선택(&amp;D)...</source>
        <translation>Navigation &amp;Data Folders...</translation>
    </message>
    <message>
        <source>항법 데이터 폴더</source>
        <translation>Navigation Data Folders</translation>
    </message>
    <message>
        <source>NavData 폴더 (airports.dat, wpNavRTE.txt, wpNavAID.txt, wpNavAPT.txt, fmc_ident.txt):</source>
        <translation>NavData folder (airports.dat, wpNavRTE.txt, wpNavAID.txt, wpNavAPT.txt, fmc_ident.txt):</translation>
    </message>
    <message>
        <source>SIDSTARS 폴더 (공항별 절차 파일 ICAO.txt):</source>
        <translation>SIDSTARS folder (one procedure file ICAO.txt per airport):</translation>
    </message>
    <message>
        <source>찾아보기...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>확인을 누르면 작업 폴더의 Corvane.ini에 저장하고 새 데이터로 지도를 다시 엽니다.
지금까지 설정한 공항과 경로는 지워집니다.</source>
        <translation>OK saves the folders in Corvane.ini of the working folder and opens the map anew on the new data.
The airports and the route set up so far are cleared.</translation>
    </message>
    <message>
        <source>다음 파일 또는 폴더가 없습니다:</source>
        <translation>These files or folders are missing:</translation>
    </message>
    <message>
        <source>Corvane.ini에 적을 수 없는 폴더 이름입니다: %1</source>
        <translation>This folder name cannot be written into Corvane.ini: %1</translation>
    </message>
    <message>
        <source>%1 파일을 저장하지 못했습니다: %2</source>
        <translation>The file %1 could not be saved: %2</translation>
    </message>
    <message>
        <source>%1 파일을 지우지 못했습니다: %2</source>
        <translation>The file %1 could not be removed: %2</translation>
    </message>
    <message>
        <source>비행계획 작성기: PMDG 항법 데이터의 지도에서 경로를 설정하고 FMC 또는 시뮬레이터용 파일로 저장합니다.</source>
        <translation>Flight planner: set up a route on a map of PMDG navigation data and save it for the FMC or the simulator.</translation>
    </message>
    <message>
        <source>Corvane.ini와 worldmap.txt가 있는 작업 폴더 DIR에서 시작합니다 (기본: 현재 폴더에 Corvane.ini가 있으면 현재 폴더, 없으면 $XDG_DATA_HOME/corvane 사용자 폴더).</source>
        <translation>Start in the working folder DIR, which holds Corvane.ini and worldmap.txt (default: the current folder when it holds Corvane.ini, else your own folder $XDG_DATA_HOME/corvane).</translation>
    </message>
    <message>
        <source>화면 언어: ko (한국어) 또는 en (영어). 기본값은 시스템 언어입니다.</source>
        <translation>Language of the program: ko (Korean) or en (English). The default is the system&apos;s language.</translation>
    </message>
    <message>
        <source>알 수 없는 인수입니다: &apos;%1&apos;</source>
        <translation>Unexpected argument: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--workdir 옵션에는 폴더가 필요합니다.</source>
        <translation>The --workdir option needs a folder.</translation>
    </message>
    <message>
        <source>자세한 내용은 &apos;Corvane --help&apos;를 보십시오.</source>
        <translation>Try &apos;Corvane --help&apos; for more information.</translation>
    </message>
    <message>
        <source>--lang 옵션은 ko 또는 en입니다: &apos;%1&apos;</source>
        <translation>The --lang option takes ko or en: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>언어(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>선택한 언어는 Corvane을 다시 시작하면 적용됩니다.</source>
        <translation>The chosen language applies when Corvane starts again.</translation>
    </message>
    <message>
        <source>공항설정창</source>
        <translation>Airport Settings</translation>
    </message>
    <message>
        <source>출발공항</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>도착공항</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>경로설정</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>활주로</source>
        <translation>Runway</translation>
    </message>
    <message>
        <source>경로조회</source>
        <translation>Airway query</translation>
    </message>
    <message>
        <source>조회경로지움</source>
        <translation>Clear query</translation>
    </message>
    <message>
        <source>경로입력</source>
        <translation>Route input</translation>
    </message>
    <message>
        <source>PLN 저장 설정</source>
        <translation>PLN save settings</translation>
    </message>
    <message>
        <source>비행계획타입</source>
        <translation>Plan type</translation>
    </message>
    <message>
        <source>순항고도</source>
        <translation>Cruise alt.</translation>
    </message>
    <message>
        <source>온라인 경로 검색기 에서 </source>
        <translation>From an online route finder </translation>
    </message>
    <message>
        <source>경로를 긁어다가 붙여넣기 가능합니다.</source>
        <translation>a route can be copied and pasted here.</translation>
    </message>
    <message>
        <source>항로에서 입구 FIX를 찾지 못해 빠진 구간:</source>
        <translation>Segments left out, their entry fix not found on the airway:</translation>
    </message>
    <message>
        <source>경로는 100단어까지 받습니다. 나머지 %zu단어는 빠졌습니다.</source>
        <translation>A route takes up to 100 words; the other %zu words were left out.</translation>
    </message>
    <message>
        <source>경로점은 500개까지 받습니다. %zu개는 빠졌습니다.</source>
        <translation>A route takes up to 500 points; %zu were left out.</translation>
    </message>
    <message>
        <source>파일(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>끝내기(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>경로저장</source>
        <translation>Save Route</translation>
    </message>
    <message>
        <source>보기(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>도구 모음(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>상태 표시줄(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>공항선택박스</source>
        <translation>Airport Selection Box</translation>
    </message>
    <message>
        <source>도움말(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Corvane 정보(&amp;A)...</source>
        <translation>&amp;About Corvane...</translation>
    </message>
    <message>
        <source>출발/도착 공항 및 경로설정 창을 엽니다.
출발/도착/경로설정창</source>
        <translation>Opens the window for departure and arrival airports and the route.
Departure/Arrival/Route Window</translation>
    </message>
    <message>
        <source>FIXNAME 보기/감추기를 합니다.
FIX보기/감추기</source>
        <translation>Shows or hides the fix names.
Show/Hide Fixes</translation>
    </message>
    <message>
        <source>공항전체 활주로 및 ILS 보기/감추기
활주로 및 ILS 보기/감추기</source>
        <translation>Shows or hides the runways and ILS of all airports
Show/Hide Runways and ILS</translation>
    </message>
    <message>
        <source>ICAO 보기/감추기를 합니다.
ICAO 보기/감추기</source>
        <translation>Shows or hides the ICAO codes.
Show/Hide ICAO</translation>
    </message>
    <message>
        <source>Fix를 클릭하여 조회한 경로를 지웁니다
Fix를 클릭하여 조회한 경로를 지움</source>
        <translation>Clears the route queried by clicking a fix
Clear the Route Queried by Clicking a Fix</translation>
    </message>
    <message>
        <source>NDB주파수를 화면에 표시합니다.
NDB주파수 보기/감추기</source>
        <translation>Shows the NDB frequencies on the map.
Show/Hide NDB Frequencies</translation>
    </message>
    <message>
        <source>VOR주파수를 화면에 표시합니다.
VOR주파수 보기/감추기</source>
        <translation>Shows the VOR frequencies on the map.
Show/Hide VOR Frequencies</translation>
    </message>
    <message>
        <source>위도/경도 선을 표시합니다.
위도/경도 보기/감추기</source>
        <translation>Shows the latitude and longitude lines.
Show/Hide Latitude/Longitude</translation>
    </message>
    <message>
        <source>AirWay를 화면에 표시합니다.
AirWay 보기/감추기</source>
        <translation>Shows the airways on the map.
Show/Hide Airways</translation>
    </message>
    <message>
        <source>설정된 경로를 FMC 또는 비행계획 파일로 저장합니다.
비행경로 저장</source>
        <translation>Saves the route as an FMC or flight-plan file.
Save Flight Route</translation>
    </message>
    <message>
        <source>프로그램 정보, 버전 번호, 저작권을 표시합니다.
정보</source>
        <translation>Shows the program information, version number and copyright.
About</translation>
    </message>
    <message>
        <source>문서를 저장할지를 묻고 응용 프로그램을 끝냅니다.
끝내기</source>
        <translation>Asks whether to save the document and exits the application.
Exit</translation>
    </message>
    <message>
        <source>도구 모음을 표시하거나 숨깁니다.
도구 모음 설정/해제</source>
        <translation>Shows or hides the toolbar.
Toggle Toolbar</translation>
    </message>
    <message>
        <source>상태 표시줄을 표시하거나 숨깁니다.
상태 표시줄 설정/해제</source>
        <translation>Shows or hides the status bar.
Toggle Status Bar</translation>
    </message>
    <message>
        <source>준비</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>PLN파일(*.PLN) | *.PLN |</source>
        <translation>PLN file (*.PLN) | *.PLN |</translation>
    </message>
    <message>
        <source>Corvane 정보</source>
        <translation>About Corvane</translation>
    </message>
    <message>
        <source>Corvane 버전 1.20</source>
        <translation>Corvane version 1.20</translation>
    </message>
    <message>
        <source>대부분의 데이터는 </source>
        <translation>Most of the data </translation>
    </message>
    <message>
        <source>PMDG의 SIDSTARS와 NavData에 의존합니다.</source>
        <translation>depends on PMDG&apos;s SIDSTARS and NavData.</translation>
    </message>
    <message>
        <source>AIRAC 버전에 따라 데이터값이 달라질 수 있습니다.</source>
        <translation>Values may differ with the AIRAC cycle.</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>파일을 저장하지 못했습니다.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>파일을 열 수 없습니다.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source> 파일이 존재하지 않습니다.!!</source>
        <translation> file does not exist.!!</translation>
    </message>
    <message>
        <source>파일이 없습니다!!</source>
        <translation> file is missing!!</translation>
    </message>
    <message>
        <source>버젼 정보가 없음</source>
        <translation>no version information</translation>
    </message>
    <message>
        <source>Airports.dat 파일이 존재하지 않아 새로 생성합니다.</source>
        <translation>Airports.dat does not exist; it is created anew.</translation>
    </message>
    <message>
        <source>AIRAC 버전 정보가 일치하지 않아 Corvane.dat 파일을 새로 생성합니다.</source>
        <translation>The AIRAC version does not match; Corvane.dat is created anew.</translation>
    </message>
    <message>
        <source>.txt 파일이 존재하지 않습니다!!</source>
        <translation>.txt file does not exist!!</translation>
    </message>
    <message>
        <source>일치하는 항목이 없습니다.</source>
        <translation>No matching airport.</translation>
    </message>
    <message>
        <source>찾기</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>출발공항 설정을 하지 않았습니다.</source>
        <translation>No departure airport has been set.</translation>
    </message>
    <message>
        <source>도착공항 설정을 하지 않았습니다.</source>
        <translation>No arrival airport has been set.</translation>
    </message>
    <message>
        <source>PLN파일(*.PLN)</source>
        <translation>PLN file (*.PLN)</translation>
    </message>
    <message>
        <source>위도 : %3.6f</source>
        <translation>Lat : %3.6f</translation>
    </message>
    <message>
        <source>경도 : %3.6f</source>
        <translation>Lon : %3.6f</translation>
    </message>
    <message>
        <source>비율 : x%d</source>
        <translation>Zoom : x%d</translation>
    </message>
    <message>
        <source>PMDG 747 FSX/FS9겸용 FMC (*.RTE)</source>
        <translation>PMDG 747 FSX/FS9 FMC (*.RTE)</translation>
    </message>
    <message>
        <source>PMDG 737TNG FS9용 FMC (*.RTE)</source>
        <translation>PMDG 737TNG FS9 FMC (*.RTE)</translation>
    </message>
    <message>
        <source>FSX 비행계획 PLN 파일(*.PLN)</source>
        <translation>FSX flight plan PLN file (*.PLN)</translation>
    </message>
    <message>
        <source>FS9 비행계획 PLN파일(*.PLN)</source>
        <translation>FS9 flight plan PLN file (*.PLN)</translation>
    </message>
    <message>
        <source>X-Plane 11/12 비행계획 FMS 파일(*.fms)</source>
        <translation>X-Plane 11/12 flight plan FMS file (*.fms)</translation>
    </message>
    <message>
        <source>MSFS 2020/2024 비행계획 PLN 파일(*.pln)</source>
        <translation>MSFS 2020/2024 flight plan PLN file (*.pln)</translation>
    </message>
    <message>
        <source>FlightGear 경로 XML 파일(*.xml)</source>
        <translation>FlightGear route XML file (*.xml)</translation>
    </message>
    <message>
        <source>비행계획표</source>
        <translation>Flight Plan Legs</translation>
    </message>
    <message>
        <source>대지속도</source>
        <translation>Ground speed</translation>
    </message>
    <message>
        <source> kt</source>
        <translation> kt</translation>
    </message>
    <message>
        <source>총거리</source>
        <translation>Total distance</translation>
    </message>
    <message>
        <source>소요시간</source>
        <translation>Time en route</translation>
    </message>
    <message>
        <source>직선거리</source>
        <translation>Direct distance</translation>
    </message>
    <message>
        <source>비율</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>비행계획표와 경로 그림을 한 장으로 인쇄합니다.
비행계획 인쇄</source>
        <translation>Prints the leg table and the route map on one page.
Print Flight Plan</translation>
    </message>
    <message>
        <source>인쇄(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>인쇄 미리 보기</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>PDF로 저장</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF 파일 (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>PDF 파일을 쓰지 못했습니다.</source>
        <translation>The PDF file could not be written.</translation>
    </message>
    <message>
        <source>Corvane 비행계획</source>
        <translation>Corvane Flight Plan</translation>
    </message>
    <message>
        <source>출발</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>도착</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>접근</source>
        <translation>Approach</translation>
    </message>
    <message>
        <source>경로</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>계획</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>선택된 계획이 없습니다.</source>
        <translation>No plan has been chosen.</translation>
    </message>
    <message>
        <source>경로 찾기</source>
        <translation>Find Route</translation>
    </message>
    <message>
        <source>경로를 찾으려면 먼저 출발공항을 설정하십시오.</source>
        <translation>Set the departure airport first to find a route.</translation>
    </message>
    <message>
        <source>경로를 찾으려면 먼저 도착공항을 설정하십시오.</source>
        <translation>Set the arrival airport first to find a route.</translation>
    </message>
    <message>
        <source>출발점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.</source>
        <translation>No route found: no airway fix within 100 NM of the departure.</translation>
    </message>
    <message>
        <source>도착점에서 100NM 안에 항로 FIX가 없어 경로를 찾지 못했습니다.</source>
        <translation>No route found: no airway fix within 100 NM of the arrival.</translation>
    </message>
    <message>
        <source>출발점과 도착점을 잇는 항로가 없어 경로를 찾지 못했습니다.</source>
        <translation>No route found: no airways connect the departure and the arrival.</translation>
    </message>
    <message>
        <source>찾은 경로가 100단어 또는 500점을 넘어 경로 입력에 쓸 수 없습니다.</source>
        <translation>The route found has more than 100 words or 500 points and cannot be used as route input.</translation>
    </message>
    <message>
        <source> 파일에서 [PATH] NavData 항목을 읽을 수 없습니다.</source>
        <translation>: the [PATH] NavData entry cannot be read.</translation>
    </message>
    <message>
        <source>Corvane.dat 파일을 저장하지 못했습니다.</source>
        <translation>Corvane.dat could not be saved.</translation>
    </message>
    <message>
        <source>비행계획 파일이 아니거나 손상된 파일입니다. %1번째 줄: %2</source>
        <translation>This is not a flight plan, or the file is damaged. Line %1: %2</translation>
    </message>
    <message>
        <source>현재 항법 데이터나 절차 파일에 없는 다음 항목은 빼고 열었습니다:</source>
        <translation>The plan was opened without what the current navigation data and procedure files do not hold:</translation>
    </message>
    <message>
        <source>이 파일은 다른 형식의 파일입니다. %1 형식으로 바꾸어 저장할까요?</source>
        <translation>This file is a plan of another format. Replace it with a %1 file?</translation>
    </message>
</context>
</TS>
